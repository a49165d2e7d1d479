#pragma once
// Every frame: casts a ray from its object (a camera) to the character and hides the nearest
// blocker tagged "HideObject"; the one hidden the frame before is shown again first, so at most
// one object is hidden and only while it blocks. Nothing happens in a bonus level or while the
// character is inactive, nor in a run that shows nothing (RenderModule::ShowsNothing).
// Hiding switches the blocker's renderers off and leaves its colliders on: the character must
// still hit a pillar the camera cannot see through.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/Ray.h"

namespace rd {

class GameObject;

class DetectObjectHide : public Behaviour {
public:
    uint32_t _layerCheck = ~0u;
    Ref<Transform> _target;
    Ray _ray;
    Ref<GameObject> _currentHide;

    void Update() override;

    /// Shows or hides what an object draws (its renderers and those of its children).
    static void SetShown(GameObject& object, bool shown);
};

}  // namespace rd
