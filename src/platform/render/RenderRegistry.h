#pragma once
// The enabled cameras, lights, renderers and particle systems of the running engine. It is an
// engine module: made by the first component that enables, gone with its engine, so a new
// engine (each test, each run) starts with empty lists and no pointer outlives its object's
// engine.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

namespace rd {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

class RenderRegistry final : public EngineModule {
public:
    explicit RenderRegistry(Engine&) {}

    /// The running engine's registry, made on first use; null without an engine.
    static RenderRegistry* Get() { return Engine::I() ? &Engine::I()->GetModule<RenderRegistry>() : nullptr; }
    /// The running engine's registry if one was made.
    static RenderRegistry* Find() {
        return Engine::I() ? Engine::I()->FindModule<RenderRegistry>() : nullptr;
    }

    /// In enable order; `serial` is the camera's place in that order.
    void AddCamera(Camera& camera, uint64_t& serial);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return m_cameras; }

    /// In enable order; the first is the light the renderer uses.
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    const std::vector<Light*>& lights() const { return m_lights; }

    /// Unordered: removal moves the last renderer into the hole; `index` is the renderer's slot.
    void AddRenderer(Renderer& renderer, size_t& index);
    void RemoveRenderer(size_t index);
    const std::vector<Renderer*>& renderers() const { return m_renderers; }

    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);
    const std::vector<ParticleSystem*>& particleSystems() const { return m_particleSystems; }

private:
    std::vector<Camera*> m_cameras;
    uint64_t m_nextCameraSerial = 0;
    std::vector<Light*> m_lights;
    std::vector<Renderer*> m_renderers;
    std::vector<ParticleSystem*> m_particleSystems;
};

}  // namespace rd
