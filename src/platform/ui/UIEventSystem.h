#pragma once
// Routes pointers to the interface. The input system feeds every touch of every frame (and the
// mouse as one more finger) through HandlePointer; the event system raycasts each event against
// the canvases and delivers press, click and drag events as PointerEvents.h describes.
//
// Raycast: the topmost graphic under the point, in drawing order (canvas sortingOrder, then
// hierarchy order), that is active and enabled, has raycastTarget, lies under no CanvasGroup
// with blocksRaycasts false and is inside every RectMask2D above it. Alpha does not matter:
// an invisible image still catches pointers.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace rd {

class Component;
class Graphic;
class Transform;

class UIEventSystem final : public EngineModule {
public:
    explicit UIEventSystem(Engine& engine);
    static UIEventSystem& I() { return Engine::I()->GetModule<UIEventSystem>(); }

    /// One pointer event; screen pixels, origin bottom-left.
    void HandlePointer(int fingerId, PointerPhase phase, const Vector2& screenPosition);
    /// True when the finger is down (or was released this frame) over a raycast target.
    bool IsPointerOverGameObject(int fingerId) const;
    /// The same for any finger.
    bool IsPointerOverGameObject() const;
    /// Ends every pointer without clicks (focus lost, scene change).
    void CancelAll();

    /// The topmost raycast target under a screen point, or null.
    Graphic* Raycast(const Vector2& screenPosition);

    /// Screen pixels a pointer moves before a drag begins.
    float dragThreshold = 10;

private:
    struct Finger {
        int id = 0;
        bool down = false;
        int releasedFrame = -1;
        Vector2 position{0, 0}, pressPosition{0, 0};
        Ref<Graphic> hit;
        Ref<Component> press, drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    Finger& FingerFor(int id);
    const Finger* FindFinger(int id) const;
    void Release(Finger& f, PointerEventData& e, bool canceled);
    void RaycastWalk(Transform& t, const Matrix4& canvasToScreen, const Vector2& p, Graphic*& best);
    /// What a component is to the raycast, looked up by its dynamic type (a few casts the first
    /// time a type is met instead of three for every component of every event).
    enum class RaycastRole : uint8_t { None, Graphic, Group, Mask };
    RaycastRole RoleOf(const Component& c);

    std::vector<Finger> m_fingers;
    std::vector<std::pair<const std::type_info*, RaycastRole>> m_roles;  ///< sorted by type
};

/// The first handler from `t` up through its parents that takes presses (or drags).
IPointerHandler* FindPressHandler(Transform* t, Component** owner);
IPointerHandler* FindDragHandler(Transform* t, Component** owner);

}  // namespace rd
