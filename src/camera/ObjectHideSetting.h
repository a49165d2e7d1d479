#pragma once
#include "platform/core/Component.h"

namespace rd {

/// Authoring helper: tags the renderers under its object as hideable.
class ObjectHideSetting : public Component {
public:
    /// Every renderer among the active children (and this object): tag "HideObject" and a
    /// HideObject component unless it has one.
    void AddBehaviour();
};

}  // namespace rd
