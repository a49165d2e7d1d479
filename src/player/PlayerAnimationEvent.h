#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

namespace rd {

/// On the animated model: the walk cycle's "FootStep" events play the footstep sound.
class PlayerAnimationEvent : public Behaviour, public IAnimationEventReceiver {
public:
    void FootStep();
    void OnAnimationEvent(const std::string& functionName) override {
        if (functionName == "FootStep") FootStep();
    }
};

}  // namespace rd
