#pragma once
// The level catalogue: level index -> group (index div 5, wrapping over the groups) -> level
// (index mod 5). Past the last group the catalogue starts again at the first.
#include <vector>

#include "base/Singleton.h"
#include "level/LevelGroupInfo.h"

namespace rd {

class LevelConfig : public Singleton<LevelConfig> {
public:
    std::vector<LevelGroupInfo> _levelGroupInfos;

    const std::vector<LevelGroupInfo>& LevelGroupInfos() const { return _levelGroupInfos; }
    /// Null for an empty catalogue. A negative index reads as 0.
    const LevelGroupInfo* GetLevelGroupInfo(int level) const;
    /// Null for an empty catalogue or a group too short for the index.
    const LevelInfo* GetLevelInfo(int level) const;

    /// Sets each group's and level's ID to its position (what the editor keeps).
    void Validate();
};

}  // namespace rd
