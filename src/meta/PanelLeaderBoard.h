#pragma once
#include <cstdint>

#include "persistence/PlayerRank.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/tween/Ease.h"
#include "ui/PanelBase.h"

namespace rd {

class RectTransform;
class UIItemRank;

/// The leaderboard shown after a normal win: invented rivals around the player's stored rank,
/// the player climbing one place per bone broken in the level, the rows sliding to show it.
class PanelLeaderBoard : public PanelBase {
public:
    Prefab item;                      ///< one rival row, carrying a UIItemRank
    Ref<RectTransform> parent;        ///< rows still ahead of the player
    Ref<RectTransform> parent_below;  ///< rows that end below the player
    Ref<UIItemRank> itemPlayer;
    int32_t numberOfItemAbove = 50;  ///< rows above for positions 1 … numberOfItemAbove − 1
    int32_t numberOfItemBelow = 10;
    float itemOffset = 110;  ///< interface units between rows
    Ease ease = Ease::OutQuad;
    ::rd::PlayerRank playerRank;

    static constexpr float kSlideTime = 1;  ///< seconds

    void ActiveMe(Callback callBack = {}) override;
    void Next_OnClick();

private:
    UIItemRank* MakeRow(float y);
    /// Moves `row` from `parent` to `parent_below` where it is on screen.
    void MoveBelow(UIItemRank& row);
};

}  // namespace rd
