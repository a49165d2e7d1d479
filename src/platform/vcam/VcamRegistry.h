#pragma once
// The enabled virtual cameras and camera brains of the running engine. An engine module: made by
// the first one that enables, gone with its engine, so each engine starts with empty lists.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

namespace rd {

class CameraBrain;
class VirtualCamera;

class VcamRegistry final : public EngineModule {
public:
    explicit VcamRegistry(Engine&) {}

    /// The running engine's registry, made on first use; null without an engine.
    static VcamRegistry* Get() { return Engine::I() ? &Engine::I()->GetModule<VcamRegistry>() : nullptr; }
    /// The running engine's registry if one was made.
    static VcamRegistry* Find() { return Engine::I() ? Engine::I()->FindModule<VcamRegistry>() : nullptr; }

    /// In activation order; `serial` is the camera's place in that order.
    void AddVirtualCamera(VirtualCamera& camera, uint64_t& serial);
    void RemoveVirtualCamera(VirtualCamera& camera);
    const std::vector<VirtualCamera*>& virtualCameras() const { return m_virtualCameras; }

    /// In enable order.
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);
    const std::vector<CameraBrain*>& brains() const { return m_brains; }

private:
    std::vector<VirtualCamera*> m_virtualCameras;
    uint64_t m_nextSerial = 0;
    std::vector<CameraBrain*> m_brains;
};

}  // namespace rd
