#pragma once
// The state machine an Animator plays: parameters with defaults, states (a clip each), and
// transitions tested in order every update. A transition from `anyState` leaves any state but
// its own target; one with exit time waits until the state's normalised time reaches it. A
// trigger used by a taken transition is consumed.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace rd {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  ///< ints and bools stored as floats
};

struct AnimatorCondition {
    enum Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = If;
    std::string parameter;
    float threshold = 0;
};

/// Callbacks of one state (or of every state when put on the machine).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, int /*state*/) {}
    virtual void OnStateExit(Animator&, int /*state*/) {}
    /// When the machine is entered from its entry point (first update, Rebind, re-enable).
    virtual void OnStateMachineEnter(Animator&) {}
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of the source state
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;  ///< on the whole machine
    int defaultState = 0;

    int FindState(const std::string& name) const;
};

}  // namespace rd
