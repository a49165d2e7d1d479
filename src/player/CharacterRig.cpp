/*
 * Builds the ragdoll's object tree from the part list and supplies the state machines that animate
 * characters and the mattress. BuildModel walks the parts once, giving each an object, a capsule,
 * a body and, below the root, a joint, then puts an Animator with HumanoidController's states on
 * the model. The clips name their bones as text, so those names have to match the EnumName given
 * to the part objects.
 */
#include "player/CharacterRig.h"

#include <string>
#include <vector>

#include "level/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterData.h"
#include "player/PlayerAnimationEvent.h"
#include "player/PlayerBone.h"
#include "player/RagdollControl.h"

namespace rd::CharacterRig {

// A part finds its parent by index among those already built, so `data.parts` must list parents
// first. Each pass adds one entry to `parts` and one to `bodies`, so one index serves both.
RagdollControl* BuildModel(GameObject& character, const CharacterData& data, bool withBones) {
    // The parts wake together once every field is set (the ragdoll gathers them on waking).
    Engine::I()->BeginBuild();
    GameObject* model = GameObject::Create("Model", &character.transform());
    std::vector<GameObject*> parts;
    std::vector<Rigidbody*> bodies;
    for (const RigPartData& p : data.parts) {
        Transform* parent = p.parent >= 0 ? &parts[size_t(p.parent)]->transform() : &model->transform();
        GameObject* go = GameObject::Create(EnumName(p.bone), parent);
        go->transform().SetLocalPosition(p.position);
        go->SetLayer(GameLayers::Ragdoll);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(p.radius);
        capsule->SetHeight(p.height);
        capsule->SetDirection(p.direction);
        capsule->SetCenter(p.center);
        capsule->SetFriction(0.8f);
        RigidbodyDef def;
        def.mass = p.mass;
        def.drag = data.drag;
        def.angularDrag = data.angularDrag;
        def.collisionDetectionMode = CollisionDetectionMode::Continuous;
        def.sleepingAllowed = false;
        // Gravity and joints do not move a kinematic body, so the parts hold their animated pose
        // until something clears the flag.
        def.isKinematic = true;
        bodies.push_back(go->AddComponent<Rigidbody>(def));
        if (p.parent >= 0) {
            Rigidbody* up = bodies[size_t(p.parent)];
            if (p.hinge) {
                auto* hinge = go->AddComponent<HingeJoint>();
                hinge->SetAxis(p.axis);
                hinge->SetUseLimits(true);
                hinge->SetLimits({p.hingeMin, p.hingeMax});
                hinge->SetConnectedBody(up);
            } else {
                auto* joint = go->AddComponent<CharacterJoint>();
                joint->SetAxis(p.axis);
                joint->SetSwingAxis(p.swingAxis);
                joint->SetTwistLimits(p.twistLow, p.twistHigh);
                joint->SetSwing1Limit(p.swing1);
                joint->SetSwing2Limit(p.swing2);
                joint->SetConnectedBody(up);
            }
        }
        if (withBones) go->AddComponent<PlayerBone>()->_typeBone = p.bone;
        parts.push_back(go);
    }
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(HumanoidController());
    model->AddComponent<PlayerAnimationEvent>();
    auto* ragdoll = model->AddComponent<RagdollControl>();
    // The first entry is taken as the root whatever bone it names, so the root part belongs at
    // index 0.
    ragdoll->_rootIK = parts.empty() ? nullptr : &parts[0]->transform();
    Engine::I()->EndBuild();
    return ragdoll;
}

namespace {

// The bone swings about `base` by `amplitude` along a sine, `cycles` times per clip, starting
// `phase` of a turn in. The default amplitude of zero holds it still at `base`.
AnimationChannel Rot(const char* bone, Vector3 base, Vector3 amplitude = Vector3(0.0f), float cycles = 1,
                     float phase = 0) {
    return {bone, AnimProperty::LocalEuler, base, amplitude, cycles, phase};
}

AnimationChannel Move(const char* bone, Vector3 amplitude, float cycles, float phase = 0) {
    return {bone, AnimProperty::LocalPosition, Vector3(0.0f), amplitude, cycles, phase};
}

// The rig's rest pose has the arms out to the sides; these hang them down (degrees about z).
constexpr float kArmDown = 75;

AnimationClip Idle() {
    AnimationClip c{"Idle", 3.0f, true, {}, {}};
    c.channels = {Rot("Ribs", {0, 0, 0}, {2, 0, 0}),
                  Rot("Hand_Left_1", {0, 0, kArmDown}, {0, 0, 3}),
                  Rot("Hand_Right_1", {0, 0, -kArmDown}, {0, 0, -3}),
                  Rot("Hand_Left_2", {0, 10, 0}),
                  Rot("Hand_Right_2", {0, 10, 0}),
                  Rot("Skull", {0, 0, 0}, {0, 6, 0}, 0.5f)};
    return c;
}

AnimationClip Walk() {
    // One stride per second; the feet land at a quarter and three quarters of it.
    AnimationClip c{"Walk", 1.0f, true, {}, {{0.25f, "FootStep"}, {0.75f, "FootStep"}}};
    // A phase of 0.5 puts the right leg half a stride behind the left. The knees turn 25 plus or
    // minus 25, from 0 to 50, so they never cross zero. Both arms take the same turn about y: as
    // they point to opposite sides, one goes forward while the other goes back.
    c.channels = {Rot("Leg_Left_1", {0, 0, 0}, {30, 0, 0}),
                  Rot("Leg_Right_1", {0, 0, 0}, {30, 0, 0}, 1, 0.5f),
                  Rot("Leg_Left_2", {25, 0, 0}, {25, 0, 0}, 1, 0.25f),
                  Rot("Leg_Right_2", {25, 0, 0}, {25, 0, 0}, 1, 0.75f),
                  Rot("Hand_Left_1", {0, 0, kArmDown}, {0, 25, 0}, 1, 0.5f),
                  Rot("Hand_Right_1", {0, 0, -kArmDown}, {0, 25, 0}, 1, 0.5f),
                  Rot("Hand_Left_2", {0, 20, 0}),
                  Rot("Hand_Right_2", {0, 20, 0}),
                  Rot("Ribs", {3, 0, 0}, {0, 6, 0}),
                  Move("Pelvic", {0, 0.03f, 0}, 2, 0.25f)};
    return c;
}

// Four cheers people know at a glance, each a loop of whole periods: a wave, a fist pump, a jump
// with the arms up, a dance. With the arms out at rest, +z raises the right arm and -z the left.
AnimationClip Cheer(int kind) {
    // Whole cycles let the loop close without a jump; at 3 cycles in 1.2 seconds, one wave takes
    // 0.4 seconds.
    AnimationClip c{"Cheer_" + std::to_string(kind), 1.2f, true, {}, {}};
    switch (kind) {
        case 0:  // the right arm raised, the hand waving side to side; the head tilts with it
            c.channels = {Rot("Hand_Right_1", {0, 0, 65}, {0, 0, 6}, 3),
                          Rot("Hand_Right_2", {0, 0, 35}, {0, 0, 35}, 3),
                          Rot("Hand_Left_1", {0, 0, kArmDown}, {0, 0, 3}),
                          Rot("Hand_Left_2", {0, 10, 0}),
                          Rot("Skull", {0, 0, 6}, {0, 0, 4}, 3, 0.25f),
                          Rot("Ribs", {0, 0, 3})};
            break;
        case 1:  // the right fist punches the air three times, the body bouncing with it
            // Opposite signs open the elbow as the arm rises: at the top the upper arm is at 25 +
            // 22 = 47 and the forearm at 62 - 18 = 44, at the bottom they are at 3 and 80.
            c.channels = {Rot("Hand_Right_1", {0, -20, 25}, {0, 0, 22}, 3),
                          Rot("Hand_Right_2", {0, 0, 62}, {0, 0, -18}, 3),
                          Rot("Hand_Left_1", {0, 0, kArmDown - 10}),
                          Rot("Hand_Left_2", {0, 40, 0}),
                          Rot("Ribs", {0, 0, 6}, {4, 0, 0}, 3),
                          Move("Pelvic", {0, 0.04f, 0}, 3)};
            break;
        case 2:  // jumps with the arms up in a V and the knees tucked at the top
            // Equal cycles and no phase make everything peak together: with the pelvis highest,
            // the thighs are at -30 and the knees at 50.
            c.channels = {Move("Pelvic", {0, 0.22f, 0}, 2),
                          Rot("Hand_Left_1", {0, 0, -50}, {0, 0, -10}, 2),
                          Rot("Hand_Right_1", {0, 0, 50}, {0, 0, 10}, 2),
                          Rot("Leg_Left_1", {-15, 0, 0}, {-15, 0, 0}, 2),
                          Rot("Leg_Right_1", {-15, 0, 0}, {-15, 0, 0}, 2),
                          Rot("Leg_Left_2", {25, 0, 0}, {25, 0, 0}, 2),
                          Rot("Leg_Right_2", {25, 0, 0}, {25, 0, 0}, 2)};
            break;
        default:  // a dance: the hips sway, the right arm points up and down across the body
            // The knees run half a cycle apart, one straight at 0 while the other is bent to 20.
            // The right arm goes from 25 - 55 = -30 to 25 + 55 = 80 degrees.
            c.channels = {Move("Pelvic", {0.06f, 0.02f, 0}, 2),
                          Rot("Pelvic", {0, 0, 0}, {0, 12, 0}, 2),
                          Rot("Ribs", {0, 0, 0}, {0, 0, -8}, 2),
                          Rot("Hand_Right_1", {0, 0, 25}, {0, 0, 55}, 2),
                          Rot("Hand_Right_2", {0, 10, 0}),
                          Rot("Hand_Left_1", {0, 0, kArmDown - 15}, {0, 0, 10}, 2, 0.5f),
                          Rot("Hand_Left_2", {0, 60, 0}),
                          Rot("Leg_Left_2", {10, 0, 0}, {10, 0, 0}, 4),
                          Rot("Leg_Right_2", {10, 0, 0}, {10, 0, 0}, 4, 0.5f),
                          Rot("Skull", {0, 0, 0}, {0, 0, 6}, 2)};
            break;
    }
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> HumanoidController() {
    // Built on the first call, then the same const object is handed to every caller, so it can
    // hold nothing that belongs to one character.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Speed", AnimatorParameterType::Float, 0},
                         {"Cheer", AnimatorParameterType::Int, 0},
                         {"CheerTrigger", AnimatorParameterType::Trigger, 0}};
        // Transitions name states by position, so this order is fixed: Idle is 0, Walk is 1 and
        // Cheer_k is 2 + k.
        c->states.push_back({"Idle", Idle(), 1, {}});
        c->states.push_back({"Walk", Walk(), 1, {}});
        for (int k = 0; k < 4; ++k) c->states.push_back({"Cheer_" + std::to_string(k), Cheer(k), 1, {}});
        // At a Speed of exactly 0.5 neither comparison holds, so the current state stays.
        c->transitions.push_back({0, 1, {{AnimatorCondition::Greater, "Speed", 0.5f}}, false, 1});
        c->transitions.push_back({1, 0, {{AnimatorCondition::Less, "Speed", 0.5f}}, false, 1});
        // Cheer has to hold its number by the time CheerTrigger is seen: at 2, only the transition
        // to state 4 fits, and a number outside 0 to 3 fits none. No transition leads from a cheer
        // to Idle or Walk, so the clip loops until another cheer is triggered.
        for (int k = 0; k < 4; ++k)
            c->transitions.push_back(
                {AnimatorTransition::anyState,
                 2 + k,
                 {{AnimatorCondition::If, "CheerTrigger", 0}, {AnimatorCondition::Equals, "Cheer", float(k)}},
                 false,
                 1});
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MattressController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Jump", AnimatorParameterType::Trigger, 0}};
        c->states.push_back({"Idle", AnimationClip{"Idle", 1.0f, true, {}, {}}, 1, {}});
        // Squashes to 60 % and springs back over half a sine.
        AnimationClip jump{"Jump",
                           0.6f,
                           false,
                           {{"", AnimProperty::LocalScale, {1, 1, 1}, {0.15f, -0.4f, 0.15f}, 0.5f, 0}},
                           {}};
        // Halfway through, the height is 1 - 0.4 = 0.6 and the width 1 + 0.15 = 1.15, so the
        // mattress bulges as it flattens.
        c->states.push_back({"Jump", jump, 1, {}});
        c->transitions.push_back(
            {AnimatorTransition::anyState, 1, {{AnimatorCondition::If, "Jump", 0}}, false, 1});
        c->transitions.push_back({1, 0, {}, true, 1});
        return c;
    }();
    return controller;
}

}  // namespace rd::CharacterRig
