#pragma once
#include <vector>

#include "core/GameTypes.h"
#include "platform/core/Behaviour.h"

namespace rd {

class SkinnedMeshRenderer;

/// One breakable bone of the ragdoll.
class PlayerBone : public Behaviour {
public:
    ::rd::TypeBone _typeBone = ::rd::TypeBone::Skull;
    /// The skin pieces that show this bone's break; the first is the camera and effect target.
    std::vector<SkinnedMeshRenderer*> _renders;
    ::rd::TypeBone TypeBone() const { return _typeBone; }
};

}  // namespace rd
