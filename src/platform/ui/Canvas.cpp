/*
 * Fits a root canvas to the screen and converts between world, screen and rectangle coordinates.
 * Refresh stores the screen size and scale, WorldToScreenMatrix builds on them, and the
 * RectTransformUtility functions use that matrix for hit tests and screen bounds, so a canvas must
 * be refreshed before its conversions mean anything. The CanvasGroup check that buttons rely on is
 * here as well.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIModule.h"

namespace rd {

RectTransform* Canvas::rectTransform() const {
    return transform().asRectTransform();
}

// For a 1080 x 1920 reference on a 1080 x 2400 screen, Width gives 1, Height 1.25, and the
// remaining mode the smaller, 1. An axis without a positive reference counts as 1, and the result
// stays above zero.
float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, CanvasMatch match) {
    float sx = reference.x > 0 ? screen.x / reference.x : 1;
    float sy = reference.y > 0 ? screen.y / reference.y : 1;
    float s = match == CanvasMatch::Width ? sx : match == CanvasMatch::Height ? sy : std::min(sx, sy);
    return s > 1e-6f ? s : 1e-6f;
}

// The walk goes on to the root and keeps the last hit, so with nested canvases the outermost wins.
Canvas* Canvas::Of(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::Refresh(const Vector2& screenPixels) {
    m_screen = Vector2(std::max(screenPixels.x, 1.0f), std::max(screenPixels.y, 1.0f));
    m_scale = ScaleFor(m_screen, referenceResolution, match);
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 s = size();
    // The root must fill the screen, so other anchors, sizes or offsets set on it are replaced
    // here.
    if (rt->anchorMin() != Vector2(0, 0) || rt->anchorMax() != Vector2(1, 1) ||
        rt->sizeDelta() != Vector2(0, 0) || rt->anchoredPosition() != Vector2(0, 0))
        rt->Stretch();
    if (rt->parentSize() != s)
        rt->SetRootSize(s);
    else if (rt->layoutDirty())
        rt->RelayoutTree();  // a clean tree is already where layout would put it
}

// Read right to left: world to canvas space, scale to pixels, then move the canvas origin to the
// screen centre. On a 1080 x 1920 screen at scale 2, canvas point (100, 50) lands at (740, 1060).
Matrix4 Canvas::WorldToScreenMatrix() const {
    Matrix4 toScreen = glm::translate(Matrix4(1.0f), Vector3(m_screen * 0.5f, 0)) *
                       glm::scale(Matrix4(1.0f), Vector3(m_scale, m_scale, m_scale));
    return toScreen * transform().worldToLocalMatrix();
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    return Vector2(WorldToScreenMatrix() * Vector4(world, 1));
}

void Canvas::OnEnable() {
    UIModule& ui = UIModule::I();
    // Sized before it is registered, so the module gets a canvas with a valid scale.
    Refresh(ui.screenSize());
    ui.Register(this);
}

void Canvas::OnDisable() {
    // At shutdown the engine or the module may already be gone.
    if (auto* ui = Engine::I() ? Engine::I()->FindModule<UIModule>() : nullptr) ui->Unregister(this);
}

// Starts at t itself and goes up. Disabled groups are passed over. A group's own flag is tested
// before ignoreParentGroups, so an interactable group that ignores its parents allows input even
// under a blocked one.
bool CanvasGroup::AllowsInteraction(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        CanvasGroup* g = p->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

// Without a canvas, world coordinates stand in for screen pixels.
Matrix4 RectTransformUtility::LocalToScreenMatrix(const Transform& t) {
    Canvas* c = Canvas::Of(t);
    return c ? c->WorldToScreenMatrix() * t.localToWorldMatrix() : t.localToWorldMatrix();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt,
                                                              const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    if (!Canvas::Of(rt)) return false;
    return ScreenPointToLocalPoint(LocalToScreenMatrix(rt), screenPoint, localPoint);
}

// Inverts the 2 x 2 part by hand; glm indexes column first. With scale 2 and offset (540, 960),
// the point (740, 1060) gives p = (200, 100), det = 4 and local (100, 50).
bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4& m, const Vector2& screenPoint,
                                                   Vector2& localPoint) {
    // screen.xy = A · local.xy + b on the rectangle's plane (local z = 0).
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // A rectangle scaled to nothing or seen edge-on has no inverse; localPoint is then left
    // unchanged.
    if (std::abs(det) < 1e-12f) return false;
    Vector2 p = screenPoint - Vector2(m[3][0], m[3][1]);
    localPoint = Vector2(d * p.x - b * p.y, -c * p.x + a * p.y) / det;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screenPoint, local) && rt.rect().Contains(local);
}

// For callers that already hold the matrix: it saves the walk up to the canvas and does not
// require one.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, const Matrix4& localToScreen,
                                                        const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPoint(localToScreen, screenPoint, local) && rt.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rt, const Vector3& world) {
    Canvas* c = Canvas::Of(rt);
    return c ? c->WorldToScreen(world) : Vector2(world);
}

void RectTransformUtility::GetScreenCorners(const RectTransform& rt, Vector2 corners[4]) {
    Vector3 local[4];
    rt.GetLocalCorners(local);
    Matrix4 m = LocalToScreenMatrix(rt);
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(m * Vector4(local[i], 1));
}

// The axis-aligned bounds of the corners. A 100 x 100 square turned by 45 degrees gives about 141
// x 141, so use RectangleContainsScreenPoint for exact hits.
Rect RectTransformUtility::ScreenRect(const RectTransform& rt) {
    Vector2 c[4];
    GetScreenCorners(rt, c);
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace rd
