#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

/// An editor drawing aid; nothing happens at run time.
class DrawGizmosBetweenTwoPoint : public Component {
public:
    Color _color{1, 0, 0, 1};
    Ref<Transform> _point_1;
    Ref<Transform> _point_2;
};

}  // namespace rd
