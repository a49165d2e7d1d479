#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;
class Image;

/// The strip of the five levels of the current group, set on the first frame.
class UILevelProgress : public Behaviour {
public:
    Image* _fill = nullptr;
    Image* _currentLevelImg = nullptr;
    Image* _nextLevelImg = nullptr;
    /// One per level of the group; each has children "Current" and "Pass" and an image of its own.
    std::vector<GameObject*> _allProgressItems;
    /// Fill amount per position in the group; at least five.
    std::vector<float> _fillConfigs;

    void Start() override;
};

}  // namespace rd
