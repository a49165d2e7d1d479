#pragma once
// Switches a character model between animated and ragdoll. The bodies and joints come with the
// physics integration; the root bone is what the height meter reads.
#include "platform/core/Behaviour.h"

namespace rd {

class Transform;

class RagdollControl : public Behaviour {
public:
    bool _isUseAnim = true;
    uint32_t _layerCheck = 0;  ///< layer mask of the ground for steering
    Transform* _rootIK = nullptr;

    Transform* RootIK() const { return _rootIK; }
};

}  // namespace rd
