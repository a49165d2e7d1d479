#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Animator;

/// The bouncing mattress of the bonus levels.
class SpringMattress : public Behaviour {
public:
    Ref<Animator> _animator;

    void Awake() override;
    /// Sets the animator trigger "Jump".
    void Bounce();
};

}  // namespace rd
