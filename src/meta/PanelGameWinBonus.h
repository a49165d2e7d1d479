#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Object.h"
#include "ui/PanelBase.h"

namespace rd {

class ArrowWheelBonus;
class AutoRotate;
class GameObject;
class Text;

/// The win screen of a bonus level: the money collected, multiplied by the value under the
/// turning wheel's arrow after a rewarded video, or taken plainly; then the next step.
class PanelGameWinBonus : public PanelBase {
public:
    static constexpr float kNoThanksDelay = 2;  ///< seconds of game time

    Ref<ArrowWheelBonus> _arrowWheelBonus;
    Ref<AutoRotate> _wheelRotate;
    Ref<Text> _tmpMoneyBonus;
    Ref<Text> _tmpWinBonus;
    Ref<Text> _tmpNoThanks;
    Ref<GameObject> _btn_NoThanks;
    bool _isCollectBonus = false;  ///< nothing sets it: the caption follows the arrow throughout

    void ActiveMe(Callback callBack = {}) override;
    void Update() override;
    void CollectBonus_OnClick();
    void NoThanks_OnClick();

private:
    int32_t CurrentValue() const;
    Coroutine IE_ShowNoThanks();
    std::optional<int32_t> m_shown;  ///< the amount on the Collect caption
};

}  // namespace rd
