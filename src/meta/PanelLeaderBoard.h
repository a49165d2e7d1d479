#pragma once
#include <cstdint>

#include "persistence/PlayerRank.h"
#include "platform/core/Prefab.h"
#include "platform/tween/Ease.h"
#include "ui/PanelBase.h"

namespace rd {

class Transform;
class UIItemRank;

/// The leaderboard shown after a normal win.
class PanelLeaderBoard : public PanelBase {
public:
    Prefab item;  ///< one rival row, carrying a UIItemRank
    Transform* parent = nullptr;
    Transform* parent_below = nullptr;
    UIItemRank* itemPlayer = nullptr;
    int32_t numberOfItemAbove = 50;
    int32_t numberOfItemBelow = 10;
    float itemOffset = 110;  ///< interface units between rows
    Ease ease = Ease::OutQuad;
    ::rd::PlayerRank playerRank;
};

}  // namespace rd
