/*
 * Plays pooled effects through an EffectManager configured with a single kind and checks which
 * copy is handed out, when it is hidden again and how the pool grows or shrinks. Make sets up the
 * manager with a chosen number of copies, and Copies exposes the manager's own list for that kind.
 * PlayEffect takes an idle copy, and a time above zero has it hidden after that many seconds, so
 * the tests advance game time between plays to make copies idle.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "pooling/EffectManager.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class EffectManagerTest : public test::EngineFixture {
protected:
    EffectManager* Make(int countInit) {
        // The kind is added to the manager between BeginBuild and EndBuild, so its entry is in
        // place by the time the build ends.
        engine->BeginBuild();
        GameObject* go = GameObject::Create("EffectManager");
        auto* manager = go->AddComponent<EffectManager>();
        Prefab burst{"Burst", [](Transform* parent) { return GameObject::Create("Burst", parent); }};
        manager->_effects.push_back({"Eff_Break_Bone", TypeEffect::Eff_Break_Bone, burst, countInit});
        engine->EndBuild();
        return manager;
    }
    // A reference to the live list, so a size read after another play already includes a copy made
    // by it.
    std::vector<Ref<GameObject>>& Copies(EffectManager* m) { return m->_mapper[TypeEffect::Eff_Break_Bone]; }
};

TEST_F(EffectManagerTest, AnExhaustedKindWarnsAndKeepsOneMoreCopy) {
    ExpectLog(LogLevel::Warning, "PLEASE ADD MORE POOL: Eff_Break_Bone");
    EffectManager* manager = Make(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(manager->PlayEffect(TypeEffect::Eff_Break_Bone, {0, 0, 0}, 2.5f), nullptr);
    // Three plays fit the three copies without a warning; the fourth finds none idle, warns once
    // and adds a copy that stays in the pool.
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
    GameObject* fourth = manager->PlayEffect(TypeEffect::Eff_Break_Bone, {1, 2, 3}, 2.5f);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_EQ(fourth->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(log->Count(LogLevel::Warning, "PLEASE ADD MORE POOL: Eff_Break_Bone"), 1);
    EXPECT_EQ(Copies(manager).size(), 4u);
    // Just past the 2.5 s each copy was played for, so all four must be hidden, the added one
    // included.
    RunFor(2.6f);
    EXPECT_EQ(Copies(manager).size(), 4u);
    for (auto& copy : Copies(manager)) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(EffectManagerTest, TheFirstIdleCopyIsUsedAndTimeZeroKeepsItShown) {
    EffectManager* manager = Make(3);
    GameObject* first = manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 0);
    GameObject* second = manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 0.5f);
    EXPECT_EQ(first, Copies(manager)[0].get());
    EXPECT_EQ(second, Copies(manager)[1].get());
    RunFor(1.0f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The first copy is still shown because time 0 sets no end, so the search passes over it and
    // takes the second, hidden after its 0.5 s.
    EXPECT_EQ(manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 0), second);
}

TEST_F(EffectManagerTest, AReusedCopyIsStillHiddenAtItsFirstPlaysTime) {
    EffectManager* manager = Make(1);
    GameObject* copy = manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 1.0f);
    RunFor(0.5f);
    manager->HideEffectAll();
    EXPECT_FALSE(copy->activeSelf());
    // The hide due at 1.0 s from the first play is still pending. The replay at 0.5 s asks for 5
    // s, yet by 1.1 s the copy is hidden by that earlier timer.
    EXPECT_EQ(manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 5.0f), copy);
    RunFor(0.6f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(EffectManagerTest, ACopyDestroyedWithItsNewParentIsDroppedNotFatal) {
    EffectManager* manager = Make(2);
    GameObject* bone = GameObject::Create("Bone");
    // Moved under the bone, the copy is destroyed with it while the manager's list still refers to
    // it.
    manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 2.5f)->transform().SetParent(&bone->transform());
    manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 0);
    Destroy(bone);
    RunFrames(1);
    manager->HideEffectAll();
    // The destroyed copy's entry has been removed, so index 0 is now the second copy, which was
    // played with time 0 and is hidden only by HideEffectAll.
    EXPECT_FALSE(Copies(manager)[0]->activeSelf());
    EXPECT_EQ(Copies(manager).size(), 1u);
    EXPECT_NE(manager->PlayEffect(TypeEffect::Eff_Break_Bone, {}, 0), nullptr);
    EXPECT_EQ(manager->PlayEffect(TypeEffect::FX_Explosian_Dust, {}, 0), nullptr) << "an unconfigured kind";
}

}  // namespace
}  // namespace rd
