#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "ui/PanelBase.h"
#include "util/TypeBoneImageDict.h"

namespace rd {

class GameObject;
class Text;
class UICollectXRandom;

/// The win screen of a normal level: the bones broken, the money collected, and the choice of
/// the plain amount (No thanks, shown after a delay) or the amount multiplied by the sweeping
/// marker after a rewarded video. Either way the leaderboard follows.
class PanelGameWin : public PanelBase {
public:
    static constexpr float kNoThanksDelay = 2;  ///< seconds of game time

    TypeBoneImageDict _typeBoneImageDictionary;
    Ref<Text> _tmpSkull;
    Ref<Text> _tmpRibs;
    Ref<Text> _tmpPelvic;
    Ref<Text> _tmpHand;
    Ref<Text> _tmpLeg;
    Ref<Text> _tmpNoThanks;
    Ref<Text> _tmpWinBonus;
    Ref<UICollectXRandom> _uICollectXRandom;
    Ref<GameObject> _btn_NoThanks;
    bool _isCollectBonus = false;
    int32_t _moneyBonus = 0;  ///< the multiplied amount last shown on Collect

    void ActiveMe(Callback callBack = {}) override;
    void Update() override;
    void CollectBonus_OnClick();
    void NoThanks_OnClick();

private:
    Coroutine IE_ShowNoThanks();
    bool m_captionShown = false;
};

}  // namespace rd
