#include "ui/UIBoneStatus.h"

#include "platform/core/GameObject.h"

namespace rd {

void UIBoneStatus::BoneBreak(TypeBone typeBone) {
    GameObject* part = nullptr;
    switch (typeBone) {
        case TypeBone::Skull: part = _skullBreak; break;
        case TypeBone::Ribs: part = _hipBreak; break;
        case TypeBone::Pelvic: part = _pevisBreak; break;
        case TypeBone::Hand_Left_1:
        case TypeBone::Hand_Left_2:
        case TypeBone::Hand_Right_1:
        case TypeBone::Hand_Right_2: part = _handBreak; break;
        case TypeBone::Leg_Left_1:
        case TypeBone::Leg_Left_2:
        case TypeBone::Leg_Right_1:
        case TypeBone::Leg_Right_2: part = _legBreak; break;
    }
    if (part) part->SetActive(true);
}

}  // namespace rd
