#pragma once
// The interface's per-frame work. In the Render phase at order kBuildOrder (before the
// renderer's overlay, which should run at a higher order) it lays out every enabled canvas,
// advances button transitions and rebuilds the draw list: world-space labels first (far to
// near), then the canvases by sortingOrder, each in hierarchy order. Inactive objects, disabled
// graphics and fully transparent quads are left out.
//
// Platform wiring: the window code calls SetScreenSize (pixels) when the size changes; the
// renderer reads drawList() after the build; a camera sets the world-to-screen projection used
// by world-space labels.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIGeometry.h"

namespace rd {

class Canvas;
class Graphic;
class WorldText;

class UIModule final : public EngineModule {
public:
    static constexpr int kBuildOrder = -100;

    explicit UIModule(Engine& engine);
    ~UIModule() override;
    static UIModule& I() { return Engine::I()->GetModule<UIModule>(); }

    void SetScreenSize(const Vector2& pixels);
    Vector2 screenSize() const { return m_screen; }
    /// Screen pixels per reference unit for things drawn off a canvas (world labels).
    float referenceScale() const;

    /// World point → screen pixels (x, y) and depth in front of the camera (z > 0); returns false
    /// when the point cannot be shown (behind the camera).
    using WorldToScreenFn = std::function<bool(const Vector3& world, Vector3& screen)>;
    void SetWorldToScreen(WorldToScreenFn fn) { m_worldToScreen = std::move(fn); }
    const WorldToScreenFn& worldToScreen() const { return m_worldToScreen; }

    /// Off: the frame skips building (a renderer-less run); layout and input still work.
    bool buildEnabled = true;
    /// Lays out and rebuilds the draw list now (the Render-phase system calls this).
    void BuildDrawList();
    const UIDrawList& drawList() const { return m_drawList; }
    /// Lays out every canvas for the current screen (done at most once a frame on demand).
    void UpdateLayout();

    /// Enabled root canvases in drawing order.
    const std::vector<Canvas*>& canvases();
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(WorldText* label);
    void Unregister(WorldText* label);

private:
    struct WalkState;
    void Walk(Transform& t, WalkState state);
    void EmitGraphic(const Graphic& g, const WalkState& s);
    void DrawWorldLabels();

    Engine& m_engine;
    int m_systemId = 0;
    Vector2 m_screen{1080, 1920};
    std::vector<Canvas*> m_canvases;
    std::vector<uint64_t> m_canvasSerial;  ///< enable order, for stable sorting
    uint64_t m_nextSerial = 0;
    bool m_sorted = true;
    std::vector<WorldText*> m_labels;
    struct LabelItem {
        WorldText* label;
        Vector3 screen;
    };
    std::vector<LabelItem> m_labelItems;
    WorldToScreenFn m_worldToScreen;
    UIDrawList m_drawList;
    UIGeometry m_scratch;
    int m_layoutFrame = -1;
    float m_dt = 0;
};

}  // namespace rd
