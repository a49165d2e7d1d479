/*
 * Finds a level's group and entry by its running index, and renumbers the IDs by position.
 */
#include "level/LevelConfig.h"

#include "level/Constrains.h"

namespace rd {

const LevelGroupInfo* LevelConfig::GetLevelGroupInfo(int level) const {
    if (_levelGroupInfos.empty()) return nullptr;
    if (level < 0) level = 0;
    // With 2 groups, level 12 gives 12 / 5 = 2, wrapped to group 0; its entry there is 12 % 5 = 2.
    size_t group = size_t(level / Constrains::CountLevelPerGroup) % _levelGroupInfos.size();
    return &_levelGroupInfos[group];
}

const LevelInfo* LevelConfig::GetLevelInfo(int level) const {
    const LevelGroupInfo* group = GetLevelGroupInfo(level);
    if (!group) return nullptr;
    // Clamped again because the remainder of a negative index would be negative and turn into a
    // huge size_t.
    if (level < 0) level = 0;
    size_t index = size_t(level % Constrains::CountLevelPerGroup);
    return index < group->LevelInfos.size() ? &group->LevelInfos[index] : nullptr;
}

void LevelConfig::Validate() {
    for (size_t g = 0; g < _levelGroupInfos.size(); ++g) {
        _levelGroupInfos[g].ID = int(g);
        for (size_t l = 0; l < _levelGroupInfos[g].LevelInfos.size(); ++l)
            _levelGroupInfos[g].LevelInfos[l].ID = int(l);
    }
}

}  // namespace rd
