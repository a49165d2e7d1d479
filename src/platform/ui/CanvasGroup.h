#pragma once
// Settings for a whole subtree: its alpha multiplies every graphic's colour; interactable false
// disables the buttons below; blocksRaycasts false lets pointers pass through. Groups nest
// (alphas multiply) unless ignoreParentGroups.
#include "platform/core/Behaviour.h"

namespace rd {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Whether the groups above `t` (itself included) allow interaction.
    static bool AllowsInteraction(const Transform& t);
};

/// Clips the graphics of its subtree to its own rectangle (screen-aligned bounds).
class RectMask2D : public Behaviour {};

}  // namespace rd
