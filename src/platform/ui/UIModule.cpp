/*
 * Rebuilds the interface's draw list once per Render phase. Canvases and world labels register
 * themselves; a build lays out the canvases, emits the labels, then walks each canvas hierarchy
 * depth first. The walk carries alpha, clip and screen transform downwards, and each graphic's
 * local quads pass through one shared scratch buffer before they land in the list as screen-space
 * quads. The build repeats when the font atlas changes under it. Label registration and
 * projection, which belong to WorldText, are defined here too.
 */
#include "platform/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/WorldText.h"

namespace rd {

// What a parent hands down to its children. Walk takes it by value, so a change made at one object
// reaches its subtree but never its siblings.
struct UIModule::WalkState {
    float alpha = 1;
    bool clipped = false;
    Rect clip;
    Matrix4 post{1.0f};  ///< screen-space adjustment (press scale)
    Matrix4 canvasToScreen{1.0f};
};

namespace {

// Rectangles that don't meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// yield x 20 with width 0, which Walk treats as fully clipped.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const Vector2* p, int n) {
    Vector2 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The screen size of the whole texture, from the part of it this quad shows.
void MarkShown(RenderTexture& texture, const UILocalQuad& quad, const Rect& screen) {
    // The uv span tells which share of the texture is visible. A quad 200 by 300 pixels with uvs
    // covering half the width and the full height reports 400 by 300.
    Vector2 lo = quad.uv[0], hi = quad.uv[0];
    for (const Vector2& uv : quad.uv) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    const Vector2 span = hi - lo;
    // A nearly empty uv span would make the divisions below blow up, so such a quad reports
    // nothing.
    if (span.x <= 1e-4f || span.y <= 1e-4f) return;
    texture.MarkShown(Time::frameCount(), screen.width / span.x, screen.height / span.y);
}

// Edges count as overlapping, so a quad that merely touches the screen or clip border is kept.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

UIModule::UIModule(Engine& engine) : m_engine(engine) {
    m_systemId = engine.AddSystem(
        EnginePhase::Render,
        [this] {
            if (buildEnabled) BuildDrawList();
        },
        kBuildOrder);
    m_drawList.Reserve(1024);
}

UIModule::~UIModule() {
    m_engine.RemoveSystem(m_systemId);
}

void UIModule::SetScreenSize(const Vector2& pixels) {
    // At least one pixel each way, so a minimised window can't bring a zero size into the scale
    // calculation.
    Vector2 s(std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f));
    if (s == m_screen) return;
    m_screen = s;
    // Forgetting the laid-out frame lets UpdateLayout run again within the same frame for the new
    // size.
    m_layoutFrame = -1;
}

float UIModule::referenceScale() const {
    return Canvas::ScaleFor(m_screen, {1080, 1920}, CanvasMatch::Smaller);
}

void UIModule::Register(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) != m_canvases.end()) return;
    m_canvases.push_back(canvas);
    // Serials run parallel to m_canvases, index by index. Each registration takes a fresh one, so
    // a canvas that registers again goes after the others of equal sortingOrder.
    m_canvasSerial.push_back(m_nextSerial++);
    m_sorted = false;
}

void UIModule::Unregister(Canvas* canvas) {
    auto it = std::find(m_canvases.begin(), m_canvases.end(), canvas);
    if (it == m_canvases.end()) return;
    // The serial goes first because its index is computed from the iterator, which the erase on
    // m_canvases invalidates.
    m_canvasSerial.erase(m_canvasSerial.begin() + (it - m_canvases.begin()));
    m_canvases.erase(it);
}

void UIModule::Register(WorldText* label) {
    if (std::find(m_labels.begin(), m_labels.end(), label) == m_labels.end()) m_labels.push_back(label);
}

void UIModule::Unregister(WorldText* label) {
    m_labels.erase(std::remove(m_labels.begin(), m_labels.end(), label), m_labels.end());
}

// The returned reference is the live list, so registering or unregistering a canvas while
// iterating over it would break the loop.
const std::vector<Canvas*>& UIModule::canvases() {
    // Sorting orders may change at any time: check the order, sort only when it broke.
    bool ordered = true;
    for (size_t i = 1; i < m_canvases.size(); ++i)
        if (m_canvases[i - 1]->sortingOrder > m_canvases[i]->sortingOrder ||
            (m_canvases[i - 1]->sortingOrder == m_canvases[i]->sortingOrder &&
             m_canvasSerial[i - 1] > m_canvasSerial[i]))
            ordered = false;
    if (!ordered || !m_sorted) {
        // Canvas and serial are sorted as pairs to keep the two arrays in step. Serials are
        // unique, so no two entries compare equal and plain std::sort gives a repeatable order.
        std::vector<std::pair<Canvas*, uint64_t>> pairs;
        for (size_t i = 0; i < m_canvases.size(); ++i) pairs.emplace_back(m_canvases[i], m_canvasSerial[i]);
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
            return a.first->sortingOrder != b.first->sortingOrder
                       ? a.first->sortingOrder < b.first->sortingOrder
                       : a.second < b.second;
        });
        for (size_t i = 0; i < pairs.size(); ++i) {
            m_canvases[i] = pairs[i].first;
            m_canvasSerial[i] = pairs[i].second;
        }
        m_sorted = true;
    }
    return m_canvases;
}

void UIModule::UpdateLayout() {
    int frame = Time::frameCount();
    if (frame == m_layoutFrame) return;
    // Recorded before the refresh, so a call to UpdateLayout from inside it returns at once
    // instead of recursing.
    m_layoutFrame = frame;
    for (Canvas* c : canvases())
        if (Canvas::Of(c->transform()) == c) c->Refresh(m_screen);
}

void UIModule::BuildDrawList() {
    m_layoutFrame = -1;  // an explicit build always sees the latest layout
    UpdateLayout();
    m_dt = Time::unscaledDeltaTime();
    Font::BeginFrame();
    // A font making room mid-build drops glyphs out of use; the second pass finds all it needs cached.
    for (int pass = 0; pass < 3; ++pass) {
        // If the atlas epoch moves during a pass, quads already added may hold outdated glyph uvs.
        // The list is then cleared and built anew, three passes at most.
        uint64_t epoch = Font::AtlasEpoch();
        m_drawList.Clear();
        DrawWorldLabels();
        for (Canvas* c : canvases()) {
            // A canvas for which Canvas::Of names another one is no starting point of its own;
            // starting from it as well would draw its objects twice when they lie below that other
            // canvas.
            if (!c->isActiveAndEnabled() || Canvas::Of(c->transform()) != c) continue;
            WalkState s;
            s.canvasToScreen = c->WorldToScreenMatrix();
            Walk(c->transform(), s);
        }
        if (epoch == Font::AtlasEpoch()) break;
        m_dt = 0;  // transitions advanced once already
    }
}

void UIModule::Walk(Transform& t, WalkState s) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // State is gathered from all components before any graphic is emitted, so a group or mask
    // affects the graphics on its own object even when it comes after them in the component list.
    for (const auto& comp : go.components()) {
        Component* c = comp.get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            // Group alphas multiply down the tree: 0.8 under 0.5 gives 0.4, while a group that
            // ignores its parents starts over at 0.8.
            s.alpha = g->ignoreParentGroups ? g->alpha : s.alpha * g->alpha;
        } else if (auto* b = dynamic_cast<Button*>(c)) {
            b->UpdateTransition(m_dt);
            float k = b->visualScale();
            if (k != 1.0f) {
                auto* rt = t.asRectTransform();
                // The pivot is the rectangle's centre as it appears on screen, including any
                // scaling inherited from a parent button.
                Vector2 centre = rt ? Vector2(s.post * s.canvasToScreen * t.localToWorldMatrix() *
                                              Vector4(rt->rect().center(), 0, 1))
                                    : Vector2(0);
                // Moves the centre to the origin, scales, and moves it back, after the inherited
                // adjustment. With the centre at x 100 and k 0.9, a point at 150 lands on 145.
                // Children inherit this, so a button's label shrinks with it.
                s.post = glm::translate(Matrix4(1.0f), Vector3(centre, 0)) *
                         glm::scale(Matrix4(1.0f), Vector3(k, k, 1)) *
                         glm::translate(Matrix4(1.0f), Vector3(-centre, 0)) * s.post;
            }
        } else if (dynamic_cast<RectMask2D*>(c)) {
            if (auto* rt = t.asRectTransform()) {
                Vector3 local[4];
                rt->GetLocalCorners(local);
                Matrix4 m = s.post * s.canvasToScreen * t.localToWorldMatrix();
                Vector2 p[4];
                for (int i = 0; i < 4; ++i) p[i] = Vector2(m * Vector4(local[i], 1));
                // The clip is an axis-aligned screen rectangle, so a rotated mask clips to its
                // bounding box.
                Rect r = Bounds(p, 4);
                // Nested masks can only narrow the clip, never widen it.
                s.clip = s.clipped ? Intersect(s.clip, r) : r;
                s.clipped = true;
            }
        }
    }
    if (s.alpha > 0 && !(s.clipped && (s.clip.width <= 0 || s.clip.height <= 0))) {
        for (const auto& comp : go.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()))
                if (g->isActiveAndEnabled()) EmitGraphic(*g, s);
    } else {
        // Nothing below can show, but transitions still advance.
        for (Button* b : go.GetComponentsInChildren<Button>()) b->UpdateTransition(m_dt);
        return;
    }
    // Children follow their parent's graphics in the list and so paint over them.
    for (Transform* child : t.children()) Walk(*child, s);
}

void UIModule::EmitGraphic(const Graphic& g, const WalkState& s) {
    Matrix4 m = s.post * s.canvasToScreen * g.transform().localToWorldMatrix();
    UIPopulateContext ctx;
    // The root of the 2D determinant is the geometric mean of the two axis scales: 2 across and 8
    // up give 4. The absolute value keeps mirrored transforms valid.
    ctx.pixelScale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[1][0] * m[0][1]));
    m_scratch.Clear();
    g.PopulateGeometry(m_scratch, ctx);
    Color tint = g.tintColor();
    Rect screen{0, 0, m_screen.x, m_screen.y};
    for (const UILocalQuad& lq : m_scratch.quads) {
        UIQuad q;
        q.color = Color(lq.color.r * tint.r, lq.color.g * tint.g, lq.color.b * tint.b,
                        lq.color.a * tint.a * s.alpha);
        if (q.color.a <= 0) continue;
        Vector2 p[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = Vector2(m * Vector4(lq.pos[i], 0, 1));
            q.v[i] = {p[i], lq.uv[i]};
        }
        Rect b = Bounds(p, 4);
        // Culling comes before MarkShown, so a render texture whose quad lies off screen or
        // outside the mask isn't reported as shown.
        if (!Overlaps(b, screen) || (s.clipped && !Overlaps(b, s.clip))) continue;
        q.texture = lq.texture;
        q.renderTexture = lq.renderTexture;
        if (q.renderTexture) MarkShown(*q.renderTexture, lq, b);
        q.clipped = s.clipped;
        q.clip = s.clip;
        m_drawList.Add(q);
    }
}

void UIModule::DrawWorldLabels() {
    if (m_labels.empty()) return;
    // Reusing the member vector keeps its capacity from frame to frame.
    std::vector<LabelItem>& items = m_labelItems;
    items.clear();
    for (WorldText* l : m_labels) {
        Vector3 p;
        if (l->isActiveAndEnabled() && !l->text().empty() && l->ScreenPosition(p)) items.push_back({l, p});
    }
    // Far to near, ties in list order; an insertion sort, as std::stable_sort takes a heap buffer.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && items[j].screen.z > items[j - 1].screen.z; --j)
            std::swap(items[j], items[j - 1]);
    float refScale = referenceScale();
    for (const LabelItem& it : items) {
        WorldText& l = *it.label;
        std::shared_ptr<Font> font = l.font ? l.font : Font::Default();
        if (!font) continue;
        // Layout straight in screen pixels.
        float px = l.fontSize * refScale;
        // With a world height, the text size is the screen distance between the label's point and
        // one worldHeight above it: 500 and 540 on a vertical line give 40 pixels. If the upper
        // point can't be projected, the size from fontSize stays.
        if (l.worldHeight > 0) {
            const UIModule::WorldToScreenFn& fn = l.projection ? l.projection : m_worldToScreen;
            Vector3 top;
            Vector3 world = l.transform().position() + l.offset;
            if (fn && fn(world + Vector3(0, l.worldHeight, 0), top))
                px = glm::length(Vector2(top) - Vector2(it.screen));
        }
        if (px < 1) continue;
        // Laid out around the origin once per text and size, then moved to the point.
        WorldText::LayoutCache& cache = l.m_layoutCache;
        // Sizes are compared exactly, so a label whose projected size changes is laid out again.
        // Colours and outline aren't part of the key because PopulateText applies them on each
        // build.
        if (cache.text != l.text() || cache.pixels != px || cache.font != font.get()) {
            cache.text = l.text();
            cache.pixels = px;
            cache.font = font.get();
            TextLayoutSettings settings{px, TextAnchor::MiddleCenter, false, 1};
            cache.layout = LayoutText(*font, Utf8::Decode(l.text()), settings, Rect{-1, -1, 2, 2});
        }
        m_scratch.Clear();
        // The outline keeps its proportion to the text: width 2 at fontSize 20 becomes 3 at 30
        // pixels. The lower bound of 1 prevents a division by zero.
        float outline = l.outlineWidth * px / std::max(l.fontSize, 1.0f);
        PopulateText(m_scratch, *font, cache.layout, l.color, l.outlineColor, outline, Color::Clear(), {0, 0},
                     1.0f);
        Vector2 at(it.screen);
        for (const UILocalQuad& lq : m_scratch.quads) {
            UIQuad q;
            // The layout is already in pixels around the origin, so a shift is enough.
            for (int i = 0; i < 4; ++i) q.v[i] = {lq.pos[i] + at, lq.uv[i]};
            q.color = lq.color;
            q.texture = lq.texture;
            m_drawList.Add(q);
        }
    }
}

bool WorldText::ScreenPosition(Vector3& out) const {
    UIModule* ui = Engine::I() ? Engine::I()->FindModule<UIModule>() : nullptr;
    // The label's own projection wins over the module's. Without a module this falls back to the
    // label's empty function, which the next line turns into false.
    const UIModule::WorldToScreenFn& fn = projection ? projection : (ui ? ui->worldToScreen() : projection);
    if (!fn) return false;
    return fn(transform().position() + offset, out) && out.z > 0;
}

void WorldText::OnEnable() {
    UIModule::I().Register(this);
}

void WorldText::OnDisable() {
    // Unlike OnEnable, this tolerates a missing engine or module, so a label can still be disabled
    // during shutdown.
    if (auto* ui = Engine::I() ? Engine::I()->FindModule<UIModule>() : nullptr) ui->Unregister(this);
}

}  // namespace rd
