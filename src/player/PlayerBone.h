#pragma once
#include "core/GameTypes.h"
#include "platform/core/Behaviour.h"

namespace rd {

/// One breakable bone of the ragdoll.
class PlayerBone : public Behaviour {
public:
    ::rd::TypeBone _typeBone = ::rd::TypeBone::Skull;
    ::rd::TypeBone TypeBone() const { return _typeBone; }
};

}  // namespace rd
