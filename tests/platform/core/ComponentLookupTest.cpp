// Looking components up by class: the answers dynamic_cast gives, for the class itself, its
// bases, an interface beside Component, and more classes than a lookup remembers at once.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class Shape : public Behaviour {};
class Round : public Shape {};
class Ball final : public Round {};
class Plain : public Behaviour {};

class Named {
public:
    virtual ~Named() = default;
    virtual const char* label() const = 0;
};
// The interface second, so the cast to it moves the pointer.
class Tagged : public Behaviour, public Named {
public:
    const char* label() const override { return "tagged"; }
};

template <int N>
class Numbered : public Shape {};

using ComponentLookupTest = test::EngineFixture;

TEST_F(ComponentLookupTest, FindsTheClassAndEveryBaseOfItButNothingBeside) {
    GameObject* go = GameObject::Create("Thing");
    Plain* plain = go->AddComponent<Plain>();
    Ball* ball = go->AddComponent<Ball>();
    EXPECT_EQ(go->GetComponent<Ball>(), ball);
    EXPECT_EQ(go->GetComponent<Round>(), ball);
    EXPECT_EQ(go->GetComponent<Shape>(), ball);
    EXPECT_EQ(go->GetComponent<Behaviour>(), plain) << "the first in order";
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
    // Asked again, the remembered answers are the same.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(go->GetComponent<Round>(), ball);
        EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
    }
    std::vector<Behaviour*> all;
    go->GetComponents<Behaviour>(all);
    EXPECT_EQ(all, (std::vector<Behaviour*>{plain, ball}));
}

TEST_F(ComponentLookupTest, FindsAnInterfaceBesideComponentAtItsOwnAddress) {
    GameObject* go = GameObject::Create("Thing");
    go->AddComponent<Plain>();
    Tagged* tagged = go->AddComponent<Tagged>();
    Named* named = go->GetComponent<Named>();
    ASSERT_EQ(named, static_cast<Named*>(tagged));
    EXPECT_STREQ(named->label(), "tagged");
    EXPECT_EQ(GameObject::Create("Bare")->GetComponent<Named>(), nullptr);
}

template <int... N>
void AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Numbered<N>>(), ...);
}
template <int... N>
std::vector<Component*> Expected(GameObject& go, std::integer_sequence<int, N...>) {
    return {go.GetComponent<Numbered<N>>()...};
}

TEST_F(ComponentLookupTest, StaysRightWithMoreClassesThanItRemembers) {
    // Forty classes, each looked up among all of them, then every one as its base, twice over.
    GameObject* go = GameObject::Create("Many");
    constexpr auto kClasses = std::make_integer_sequence<int, 40>();
    AddNumbered(*go, kClasses);
    go->AddComponent<Plain>();
    const std::vector<std::unique_ptr<Component>>& components = go->components();
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Component*> found = Expected(*go, kClasses);
        for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], components[i + 1].get()) << i;
        std::vector<Shape*> shapes;
        go->GetComponents<Shape>(shapes);
        EXPECT_EQ(shapes.size(), 40u);
        EXPECT_EQ(go->GetComponent<Round>(), nullptr);
    }
}

}  // namespace
}  // namespace rd
