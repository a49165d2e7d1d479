#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

namespace rd {

/// Sets triggers on an animator by name; nothing in the game calls it.
class CharacterAnimator : public Behaviour {
public:
    Ref<::rd::Animator> _animator;

    ::rd::Animator* Animator() const { return _animator; }
    void SetTrigger(const std::string& trigger) {
        if (_animator) _animator->SetTrigger(trigger);
    }
};

}  // namespace rd
