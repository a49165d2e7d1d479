/*
 * Sets up the level strip once from the current level: two group icons, the fill amount and the
 * state of each item. The place within the group drives both the fill and the items, and a missing
 * catalogue leaves only the icons untouched.
 */
#include "ui/UILevelProgress.h"

#include "core/GameMaster.h"
#include "level/LevelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace rd {

void UILevelProgress::Start() {
    // A negative level reads as 0, as the catalogue does.
    int32_t level = std::max(GameMaster::LEVEL(), int32_t(0));
    if (LevelConfig* catalogue = LevelConfig::I()) {
        const LevelGroupInfo* group = catalogue->GetLevelGroupInfo(level);
        // Five levels on lies in the next block of five. Near INT32_MAX the addition would
        // overflow, so the level itself is used.
        const LevelGroupInfo* next = catalogue->GetLevelGroupInfo(level > INT32_MAX - 5 ? level : level + 5);
        if (_currentLevelImg && group) _currentLevelImg->sprite = group->IconNext;
        if (_nextLevelImg && next) _nextLevelImg->sprite = next->IconCurrent;
    }
    // Level 12 gives 2: items 0 and 1 show "Pass", item 2 shows "Current" with its own image off,
    // and later items show just their image.
    int index = level % 5;
    if (_fill) {
        if (size_t(index) < _fillConfigs.size())
            _fill->SetFillAmount(_fillConfigs[size_t(index)]);
        else
            Log::Error("UILevelProgress: _fillConfigs has no entry " + std::to_string(index));
    }
    for (size_t i = 0; i < _allProgressItems.size(); ++i) {
        GameObject* item = _allProgressItems[i].get();
        if (!item) continue;
        int pos = int(i);
        if (Transform* current = item->transform().Find("Current"))
            current->gameObject().SetActive(pos == index);
        if (Image* own = item->GetComponent<Image>()) own->SetEnabled(pos != index);
        if (Transform* pass = item->transform().Find("Pass")) pass->gameObject().SetActive(pos < index);
    }
}

}  // namespace rd
