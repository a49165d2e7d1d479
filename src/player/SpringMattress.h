#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

/// The bouncing mattress of the bonus levels; Bounce sets its animator trigger "Jump" once the
/// animation layer is in.
class SpringMattress : public Behaviour {
public:
    void Bounce() {}
};

}  // namespace rd
