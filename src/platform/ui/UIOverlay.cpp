#include "platform/ui/UIOverlay.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UITexture.h"

namespace rd {

UIOverlay::UIOverlay(Engine& engine) : m_engine(engine) {
    RenderModule& render = engine.GetModule<RenderModule>();
    UIModule& ui = engine.GetModule<UIModule>();
    ui.buildEnabled = !render.headless();
    // Before the interface lays itself out (UIModule::kBuildOrder).
    m_sizeSystem = engine.AddSystem(
        EnginePhase::Render,
        [] {
            Vector2 size{float(Screen::width()), float(Screen::height())};
            UIModule& module = UIModule::I();
            if (module.screenSize() != size) module.SetScreenSize(size);
        },
        UIModule::kBuildOrder - 10);
    // World labels (door values) are projected by the main camera.
    ui.SetWorldToScreen([](const Vector3& world, Vector3& screen) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        screen = camera->WorldToScreenPoint(world);
        return screen.z > camera->nearClipPlane;
    });
    if (!render.headless())
        m_passId = render.AddOverlayPass([this](Renderer2D& out) { Fill(out); }, kPassOrder);
    UITexture::onRelease = [this](uint64_t id) { m_textures.erase(id); };
}

UIOverlay::~UIOverlay() {
    UITexture::onRelease = nullptr;
    m_engine.RemoveSystem(m_sizeSystem);
    if (RenderModule* render = m_engine.FindModule<RenderModule>(); render && m_passId)
        render->RemoveOverlayPass(m_passId);
}

Texture2D* UIOverlay::TextureFor(UITexture& t) {
    if (t.gpuId == 0) t.gpuId = m_nextId++;
    std::shared_ptr<Texture2D>& slot = m_textures[t.gpuId];
    if (!slot) {
        slot = std::make_shared<Texture2D>(t.width(), t.height());
        t.dirty = true;
    }
    if (t.dirty) {
        if (t.repaintable()) {
            // A picture its painter can paint again is kept by the device alone; a new context
            // has it painted once more. The slot dies with the texture (onRelease).
            slot->Adopt(t.width(), t.height(), t.TakePixels());
            slot->KeepOnDeviceOnly(
                [&t](Texture2D& tex) { tex.Adopt(t.width(), t.height(), t.TakePixels()); });
        } else {
            // The interface's buffer is the only CPU copy: a resize or edit marks it dirty, so
            // the pointer is renewed here before any draw uses it.
            slot->Borrow(t.width(), t.height(), t.pixels().data(), t.coverage());
            slot->KeepOnDeviceOnly(nullptr);
        }
        slot->filterMode = t.linearFilter ? FilterMode::Bilinear : FilterMode::Point;
        slot->Apply();
        t.dirty = false;
    }
    return slot.get();
}

void UIOverlay::Fill(Renderer2D& out) {
    const UIDrawList& list = UIModule::I().drawList();
    out.Reserve(out.quadCount() + list.size());
    UITexture* lastSource = nullptr;
    const Texture* last = nullptr;
    for (const UIQuad& q : list.quads()) {
        const Texture* texture = nullptr;
        if (q.texture) {
            if (q.texture != lastSource) {
                lastSource = q.texture;
                last = TextureFor(*q.texture);
            }
            texture = last;
        } else if (q.renderTexture) {
            texture = q.renderTexture;
        }
        Vertex2D corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {q.v[i].position, q.v[i].uv};
        Vector4 clip(q.clip.x, q.clip.y, q.clip.width, q.clip.height);
        out.AddQuad(corners, q.color, texture, q.clipped ? &clip : nullptr);
    }
}

}  // namespace rd
