#pragma once
// Plays an AnimatorController on the bones under its object. Every Update (scaled time): take
// the first transition whose conditions hold, advance the state's time, fire the clip events the
// time passed (to every IAnimationEventReceiver on this object, in component order), then pose:
// each bound bone goes back to its rest pose (taken at binding) and the state's channels apply.
// A disabled animator leaves the bones where they are.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace rd {

/// Receives animation events by function name (a component on the animator's object).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& functionName) = 0;
};

class Animator : public Behaviour {
public:
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return m_controller;
    }
    /// Sets the machine, resets the parameters to their defaults and rebinds the bones.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters; an unknown name logs a warning once and does nothing.
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    /// Jumps to a state by name (time 0); false when there is none.
    bool Play(const std::string& stateName);
    /// Index of the playing state, -1 without a machine.
    int currentState() const { return m_state; }
    const std::string& currentStateName() const;
    /// Seconds since the state was entered (scaled by its speed).
    float stateTime() const { return m_time; }
    /// Takes the rest poses again from the bones as they are now and re-enters the machine.
    void Rebind();

    void Update() override;
    void OnEnable() override;

private:
    struct Binding {
        Transform* bone = nullptr;
        Vector3 restPosition{0.0f}, restScale{1.0f};
        Quaternion restRotation{1, 0, 0, 0};
        // This frame's pose, worked out before it is set (the rotation as last handed to the
        // transform, which normalizes it).
        Vector3 position{0.0f}, scale{1.0f};
        Quaternion rotation{1, 0, 0, 0};
    };
    int ParameterIndex(const std::string& name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(int state);
    void FireEvents(float from, float to);
    void Pose();
    void Bind();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;
    std::vector<Binding> m_bindings;                 ///< one per distinct channel path
    std::vector<std::vector<int>> m_channelBinding;  ///< [state][channel] → binding index
    std::vector<IAnimationEventReceiver*> m_receivers;
    mutable std::vector<std::string> m_warned;
    int m_state = -1;
    float m_time = 0;
    bool m_needsEntry = true;
    bool m_bound = false;
};

}  // namespace rd
