/*
 * Drives an animator through a small state machine and checks its current state, the events it
 * sends and the pose of one bone. SetUp builds the controller, then a chain of objects with the
 * animator and the event receiver on its root, and connects the two last. The tests set
 * parameters, run frames and read the outcome. One of them swaps in its own controller and
 * recomputes the expected pose by hand.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

/// Counts the animation events that reach the animator's object.
class EventLog : public Behaviour, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

// Keeps the indices of the entered states in order, so a test can check the whole path and not
// just the final state.
class Counter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, int state) override { entered.push_back(state); }
    void OnStateMachineEnter(Animator&) override { ++machineEntries; }
    std::vector<int> entered;
    int machineEntries = 0;
};

/// Idle ↔ Walk on "Speed", a one-shot "Wave" on a trigger that returns to Idle when done.
class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Speed", AnimatorParameterType::Float, 0},
                         {"Wave", AnimatorParameterType::Trigger, 0}};
        // The order of the pushes sets the indices the transitions use: Idle is 0, Walk 1 and Wave
        // 2.
        c->states.push_back({"Idle", {"Idle", 1, true, {}, {}}, 1, {}});
        AnimationClip walk{"Walk",
                           1,
                           true,
                           {{"Leg", AnimProperty::LocalEuler, {0, 0, 0}, {30, 0, 0}, 1, 0}},
                           {{0.25f, "FootStep"}, {0.75f, "FootStep"}}};
        c->states.push_back({"Walk", walk, 1, {}});
        AnimationClip wave{
            "Wave", 0.5f, false, {{"Leg", AnimProperty::LocalPosition, {0, 0, 0}, {0, 1, 0}, 0.5f, 0}}, {}};
        c->states.push_back({"Wave", wave, 1, {}});
        // Each row starts with its from and to state. The last row has no condition; its true and
        // 1 let Wave go back to Idle after one full pass of its clip.
        c->transitions = {{0, 1, {{AnimatorCondition::Greater, "Speed", 0.5f}}, false, 1},
                          {1, 0, {{AnimatorCondition::Less, "Speed", 0.5f}}, false, 1},
                          {AnimatorTransition::anyState, 2, {{AnimatorCondition::If, "Wave", 0}}, false, 1},
                          {2, 0, {}, true, 1}};
        // Shared by the fixture and the controller, so a test can read what the running machine
        // recorded.
        counter = std::make_shared<Counter>();
        c->behaviours.push_back(counter);
        GameObject* model = GameObject::Create("Model");
        // Holds Hips only until the next line, which hangs Leg below it. The clips' bare name
        // "Leg" thus has to be found two levels under the animator.
        leg = &GameObject::Create("Hips", &model->transform())->transform();
        leg = &GameObject::Create("Leg", leg)->transform();
        leg->SetLocalPosition({0, -0.5f, 0});
        events = model->AddComponent<EventLog>();
        animator = model->AddComponent<Animator>();
        animator->SetController(c);
    }
    Animator* animator = nullptr;
    EventLog* events = nullptr;
    Transform* leg = nullptr;
    std::shared_ptr<Counter> counter;
};

TEST_F(AnimatorTest, ParametersMoveBetweenStatesAndTheWalkStepsTwicePerCycle) {
    RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(counter->machineEntries, 1);
    animator->SetFloat("Speed", 1);
    RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    // Two seconds are two passes of the one-second walk, with steps at 0.25 and 0.75 in each.
    RunFor(2.0f);
    EXPECT_EQ(events->names, (std::vector<std::string>{"FootStep", "FootStep", "FootStep", "FootStep"}));
    animator->SetFloat("Speed", 0);
    RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(leg->localRotation(), Quaternion(1, 0, 0, 0))
        << "a bone the state leaves alone is back at rest";
    EXPECT_EQ(counter->entered, (std::vector<int>{0, 1, 0}));
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndAOneShotStateReturnsWhenDone) {
    RunFrames(1);
    animator->SetTrigger("Wave");
    RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    // If the trigger stayed set, the any-state transition would start Wave again after the return
    // to Idle.
    EXPECT_FALSE(animator->GetBool("Wave")) << "consumed by the transition";
    RunFor(0.25f);
    EXPECT_GT(leg->localPosition().y, -0.5f + 0.5f) << "halfway through, the bone is lifted";
    // 0.25 + 0.4 = 0.65 s in total, past the end of the 0.5 s clip.
    RunFor(0.4f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(leg->localPosition().y, -0.5f);
}

TEST_F(AnimatorTest, ChannelsOnOneBoneComposeInOrderFromTheRestPoseEachFrame) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip mixed{"Mixed",
                        1,
                        true,
                        {{"Leg", AnimProperty::LocalEuler, {10, 0, 0}, {30, 5, 0}, 1, 0},
                         {"Leg", AnimProperty::LocalPosition, {0, 0.1f, 0}, {0.2f, 0, 0}, 2, 0.25f},
                         {"Leg", AnimProperty::LocalEuler, {0, 0, 20}, {0, 40, 0}, 1, 0.5f},
                         {"Leg", AnimProperty::LocalScale, {1, 1, 1}, {0.3f, 0, 0}, 1, 0}},
                        {}};
    c->states.push_back({"Mixed", mixed, 1, {}});
    animator->SetController(c);
    // Set after SetController but before the first frame, these values still have to count as the
    // rest pose. Being neither identity nor uniform, they reveal a channel that overwrites the
    // pose instead of composing with it.
    leg->SetLocalRotation(EulerDegrees({0, 0, 7}));
    leg->SetLocalScale({1, 2, 1});
    const Vector3 restP = leg->localPosition(), restS = leg->localScale();
    const Quaternion restR = leg->localRotation();
    // The same channels applied one by one to a loose transform from the rest pose.
    GameObject* probe = GameObject::Create("Probe");
    Transform& ref = probe->transform();
    for (int frame = 0; frame < 20; ++frame) {
        // A changed version proves that the animator wrote the bone in this frame, whatever the
        // pose comparison says.
        uint32_t before = leg->version();
        RunFrames(1);
        float t = std::fmod(animator->stateTime(), 1.0f);
        // Going back to rest in each frame keeps the offsets from piling up over the twenty
        // frames.
        ref.SetLocalPosition(restP);
        ref.SetLocalRotation(restR);
        ref.SetLocalScale(restS);
        for (const AnimationChannel& ch : mixed.channels) {
            Vector3 v = ch.Evaluate(t, 1);
            // Rotations do not commute, so the two Euler channels must be multiplied in list
            // order. The comparisons below are exact, so the arithmetic has to run in the same
            // order as the animator's.
            if (ch.property == AnimProperty::LocalEuler)
                ref.SetLocalRotation(ref.localRotation() * EulerDegrees(v));
            if (ch.property == AnimProperty::LocalPosition) ref.SetLocalPosition(ref.localPosition() + v);
            if (ch.property == AnimProperty::LocalScale) ref.SetLocalScale(ref.localScale() * v);
        }
        EXPECT_NE(leg->version(), before);
        ASSERT_EQ(leg->localPosition(), ref.localPosition()) << frame;
        ASSERT_EQ(leg->localRotation(), ref.localRotation()) << frame;
        ASSERT_EQ(leg->localScale(), ref.localScale()) << frame;
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesWhereTheyAre) {
    animator->SetFloat("Speed", 1);
    RunFor(0.3f);
    animator->SetEnabled(false);
    leg->SetLocalRotation(EulerDegrees({0, 90, 0}));
    const Quaternion set = leg->localRotation();
    // The walk stopped at about 0.3 s, after the step at 0.25. Another 0.5 s would carry it past
    // the step at 0.75, so a second event would show that it was still running.
    RunFor(0.5f);
    EXPECT_EQ(leg->localRotation(), set);
    EXPECT_TRUE(events->names.size() == 1u) << "events stop too";
}

TEST_F(AnimatorTest, AnUnknownParameterWarnsOnceAndChangesNothing) {
    ExpectLog(LogLevel::Warning, "Animator on Model: parameter 'Sped' does not exist");
    animator->SetFloat("Sped", 1);
    animator->SetFloat("Sped", 1);
    EXPECT_EQ(events->names.size(), 0u);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace
}  // namespace rd
