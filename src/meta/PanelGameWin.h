#pragma once
#include <cstdint>

#include "ui/PanelBase.h"
#include "util/TypeBoneImageDict.h"

namespace rd {

class GameObject;
class Text;
class UICollectXRandom;

/// The win screen of a normal level (its reward flow comes with the win screens).
class PanelGameWin : public PanelBase {
public:
    TypeBoneImageDict _typeBoneImageDictionary;
    Text* _tmpSkull = nullptr;
    Text* _tmpRibs = nullptr;
    Text* _tmpPelvic = nullptr;
    Text* _tmpHand = nullptr;
    Text* _tmpLeg = nullptr;
    Text* _tmpNoThanks = nullptr;
    Text* _tmpWinBonus = nullptr;
    UICollectXRandom* _uICollectXRandom = nullptr;
    GameObject* _btn_NoThanks = nullptr;
    bool _isCollectBonus = false;
    int32_t _moneyBonus = 0;
};

}  // namespace rd
