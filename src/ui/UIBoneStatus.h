#pragma once
#include "base/GameTypes.h"
#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;

/// The skeleton picture whose parts light up as bones break.
class UIBoneStatus : public Behaviour {
public:
    Ref<GameObject> _skullBreak;
    Ref<GameObject> _pevisBreak;
    Ref<GameObject> _handBreak;
    Ref<GameObject> _hipBreak;
    Ref<GameObject> _legBreak;

    /// Values outside Skull..Leg_Right_2 do nothing.
    void BoneBreak(TypeBone typeBone);
};

}  // namespace rd
