#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace rd {

class GameObject;
class Image;

/// The strip of the five levels of the current group, set on the first frame.
class UILevelProgress : public Behaviour {
public:
    Ref<Image> _fill;
    Ref<Image> _currentLevelImg;
    Ref<Image> _nextLevelImg;
    /// One per level of the group; each has children "Current" and "Pass" and an image of its own.
    std::vector<Ref<GameObject>> _allProgressItems;
    /// Fill amount per position in the group; at least five.
    std::vector<float> _fillConfigs;

    void Start() override;
};

}  // namespace rd
