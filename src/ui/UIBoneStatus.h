#pragma once
#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;

/// The skeleton picture whose parts light up as bones break.
class UIBoneStatus : public Behaviour {
public:
    GameObject* _skullBreak = nullptr;
    GameObject* _pevisBreak = nullptr;
    GameObject* _handBreak = nullptr;
    GameObject* _hipBreak = nullptr;
    GameObject* _legBreak = nullptr;

    /// Values outside Skull..Leg_Right_2 do nothing.
    void BoneBreak(TypeBone typeBone);
};

}  // namespace rd
