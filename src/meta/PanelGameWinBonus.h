#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;

/// The win screen of a bonus level (its reward wheel comes with the win screens).
class PanelGameWinBonus : public PanelBase {
public:
    Text* _tmpMoneyBonus = nullptr;
    Text* _tmpWinBonus = nullptr;
    Text* _tmpNoThanks = nullptr;
    GameObject* _btn_NoThanks = nullptr;
    bool _isCollectBonus = false;
};

}  // namespace rd
