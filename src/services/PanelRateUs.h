#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;

/// Asks for a store rating; the rate-later button appears after 2 s.
class PanelRateUs : public PanelBase {
public:
    GameObject* _btnRateLater = nullptr;

    void ActiveMe(Callback callBack = {}) override;
    void Close_OnCLick();

private:
    Coroutine IE_DelayRateLater();
};

}  // namespace rd
