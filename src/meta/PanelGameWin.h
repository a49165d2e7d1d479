#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;

/// The win screen of a normal level (its reward flow comes with the win screens).
class PanelGameWin : public PanelBase {
public:
    Text* _tmpNoThanks = nullptr;
    Text* _tmpWinBonus = nullptr;
    GameObject* _btn_NoThanks = nullptr;
    bool _isCollectBonus = false;
    int32_t _moneyBonus = 0;
};

}  // namespace rd
