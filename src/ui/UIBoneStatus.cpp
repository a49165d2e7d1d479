/*
 * Maps a broken bone to one of five picture parts and activates it; nothing here switches a part
 * off again.
 */
#include "ui/UIBoneStatus.h"

#include "platform/core/GameObject.h"

namespace rd {

void UIBoneStatus::BoneBreak(TypeBone typeBone) {
    GameObject* part = nullptr;
    switch (typeBone) {
        case TypeBone::Skull:
            part = _skullBreak.get();
            break;
        // Ribs light the part held in _hipBreak; the pelvis has _pevisBreak.
        case TypeBone::Ribs:
            part = _hipBreak.get();
            break;
        case TypeBone::Pelvic:
            part = _pevisBreak.get();
            break;
        // Both sides and both segments share one part, so Hand_Left_1 and Hand_Right_2 light the
        // same picture.
        case TypeBone::Hand_Left_1:
        case TypeBone::Hand_Left_2:
        case TypeBone::Hand_Right_1:
        case TypeBone::Hand_Right_2:
            part = _handBreak.get();
            break;
        case TypeBone::Leg_Left_1:
        case TypeBone::Leg_Left_2:
        case TypeBone::Leg_Right_1:
        case TypeBone::Leg_Right_2:
            part = _legBreak.get();
            break;
    }
    if (part) part->SetActive(true);
}

}  // namespace rd
