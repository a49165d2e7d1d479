#pragma once
#include <vector>

#include "level/LevelInfo.h"
#include "platform/ui/Image.h"

namespace rd {

/// Five levels with the two icons of the level-progress strip; only the first five are used.
struct LevelGroupInfo {
    int ID = 0;
    SpritePtr IconCurrent;
    SpritePtr IconNext;
    std::vector<LevelInfo> LevelInfos;
};

}  // namespace rd
