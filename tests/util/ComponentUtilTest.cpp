/*
 * Checks that a component is fetched or added without duplicates, and that copying one to another
 * object keeps its run-time class and settings. A copy looks for a component of exactly the
 * source's class on the destination, adds one if there is none, and then passes the settings
 * through the virtual CopySettingsTo. Adding by run-time class needs a factory, which exists only
 * once AddComponent has been used with that class, so the tests create their sources that way
 * except where failure is the point.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "support/EngineFixture.h"
#include "util/ComponentUtil.h"
#include "util/GameObjectUtils.h"

namespace rd {
namespace {

class Speed : public Behaviour {
public:
    float _speedMove = 1;
    // The cast is unchecked, so other must be a Speed or derived from it. CopyComponent meets this
    // by pairing components of the same class.
    void CopySettingsTo(Component& other) const override {
        static_cast<Speed&>(other)._speedMove = _speedMove;
    }
};

class Turbo : public Speed {
public:
    float _boost = 1;
    void CopySettingsTo(Component& other) const override {
        // Without the call to the base, a copied Turbo would keep the default _speedMove of 1.
        Speed::CopySettingsTo(other);
        static_cast<Turbo&>(other)._boost = _boost;
    }
};

class NeverAdded : public Behaviour {};

class ComponentUtilTest : public test::EngineFixture {};

TEST_F(ComponentUtilTest, GetOrAddComponentReturnsTheExistingOneAndAddsNothing) {
    GameObject* go = GameObject::Create("a");
    Speed* existing = go->AddComponent<Speed>();
    EXPECT_EQ(GameObjectUtils::GetOrAddComponent<Speed>(*go), existing);
    EXPECT_EQ(go->components().size(), 2u);  // the transform and the one Speed
    GameObject* bare = GameObject::Create("b");
    Speed* added = GameObjectUtils::GetOrAddComponent<Speed>(*bare);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(bare->GetComponent<Speed>(), added);
}

TEST_F(ComponentUtilTest, CopyComponentAddsOneOfTheRunTimeClassAndCopiesSettingsNotIdentity) {
    GameObject* from = GameObject::Create("from");
    Turbo* source = from->AddComponent<Turbo>();
    source->_speedMove = 4;
    source->_boost = 9;
    source->SetEnabled(false);
    GameObject* to = GameObject::Create("to");
    // The source is passed as its base class, so a copy that went by the static type would make a
    // plain Speed and lose _boost.
    const Speed& asBase = *source;
    Speed* copy = Utils::ComponentUtil::CopyComponent(asBase, *to);
    auto* turbo = dynamic_cast<Turbo*>(copy);
    ASSERT_NE(turbo, nullptr);  // the run-time class, not the static one
    EXPECT_EQ(turbo->_speedMove, 4);
    EXPECT_EQ(turbo->_boost, 9);
    // Neither CopySettingsTo touches the enabled flag, so CopyComponent has to carry it over
    // itself. The name and the instance ID belong to the copy.
    EXPECT_FALSE(turbo->enabled());
    EXPECT_EQ(&turbo->gameObject(), to);
    EXPECT_EQ(turbo->name(), "to");
    EXPECT_NE(turbo->GetInstanceID(), source->GetInstanceID());
}

TEST_F(ComponentUtilTest, CopyComponentReusesTheComponentAlreadyOnTheDestination) {
    GameObject* from = GameObject::Create("from");
    Speed* source = from->AddComponent<Speed>();
    source->_speedMove = 7;
    GameObject* to = GameObject::Create("to");
    Speed* existing = to->AddComponent<Speed>();
    to->AddComponent<Turbo>();  // a derived class is not the same class
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(*source, *to), existing);
    EXPECT_EQ(existing->_speedMove, 7);
    // The transform, the Speed and the Turbo: the copy added no fourth component.
    EXPECT_EQ(to->components().size(), 3u);
}

TEST_F(ComponentUtilTest, CopyComponentOfAClassThatCannotBeMadeByTypeFails) {
    ExpectLog(LogLevel::Error, "CopyComponent: cannot add a component");
    NeverAdded source;  // never made by AddComponent<NeverAdded>, so no factory
    GameObject* to = GameObject::Create("to");
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(source, *to), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "CopyComponent: cannot add a component"));
}

}  // namespace
}  // namespace rd
