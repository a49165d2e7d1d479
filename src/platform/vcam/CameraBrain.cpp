/*
 * Moves the scene's Camera from virtual cameras once per update. The module calls ManualUpdate on
 * each enabled brain in the phase it chose; that picks the live camera, updates the active ones,
 * mixes the live pose with m_from during a blend, and hands the result to Apply. Apply records it
 * in m_shown, which becomes the starting pose of the next blend.
 */
#include "platform/vcam/CameraBrain.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/vcam/VcamRegistry.h"

namespace rd {
namespace {

// Runs the brains in the Late phase and at the end of each fixed step; made with the first brain.
class VcamModule final : public EngineModule {
public:
    explicit VcamModule(Engine& engine) : m_engine(engine), m_registry(engine.GetModule<VcamRegistry>()) {
        m_late = engine.AddSystem(
            EnginePhase::Late, [this] { Run(false); }, 100);
        // After the physics step (order 0), so targets have their new poses.
        m_fixed = engine.AddSystem(
            EnginePhase::FixedStep, [this] { Run(true); }, 100);
    }
    ~VcamModule() override {
        m_engine.RemoveSystem(m_late);
        m_engine.RemoveSystem(m_fixed);
    }

private:
    // Both systems walk the same list, and the brain's own flag decides which of them updates it,
    // so a brain is not moved in both phases.
    void Run(bool fixedStep) {
        // By index: a brain's update may enable or disable brains.
        const std::vector<CameraBrain*>& brains = m_registry.brains();
        for (size_t i = 0; i < brains.size(); ++i) {
            CameraBrain* brain = brains[i];
            if (brain->updateInFixedStep() != fixedStep) continue;
            float dt = brain->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
            Engine::Guard(brain, "CameraBrain", [&] { brain->ManualUpdate(dt); });
        }
    }
    Engine& m_engine;
    VcamRegistry& m_registry;  ///< made before this module, so it outlives it
    int m_late = 0, m_fixed = 0;
};

}  // namespace

float CameraBrain::BlendWeight(float t) {
    // Clamped first because the cubic leaves 0..1 outside that range. At t = 0.25 the weight is
    // 0.0625 * 2.5 = 0.156.
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float CameraBrain::BlendProgress() const {
    if (!m_blending || blendTime <= 0) return 1.0f;
    return Mathf::Clamp01(m_blendElapsed / blendTime);
}

void CameraBrain::Awake() {
    m_camera = GetComponent<Camera>();
    // Asking for the module is enough to create it, and its constructor registers the two systems.
    if (Engine* e = Engine::I()) e->GetModule<VcamModule>();
}

const std::vector<CameraBrain*>& CameraBrain::all() {
    static const std::vector<CameraBrain*> kNone;
    // Find does not create a registry, so asking for the list has no side effect; the static empty
    // vector gives the returned reference something lasting to point at.
    VcamRegistry* registry = VcamRegistry::Find();
    return registry ? registry->brains() : kNone;
}

void CameraBrain::OnEnable() {
    if (VcamRegistry* registry = VcamRegistry::Get()) registry->AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (VcamRegistry* registry = VcamRegistry::Find()) registry->RemoveBrain(*this);
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* live = VirtualCamera::PickLive();
    // The first camera ever shown is a cut, since m_shown holds no real picture yet. Losing the
    // live camera also ends a blend, but m_shown stays, so a later camera blends from the last
    // picture.
    if (live != m_live.get()) {
        // Blend from what is on screen now, including a half-finished blend.
        m_blending = live && m_hasShown && blendTime > 0;
        m_blendElapsed = 0;
        m_from = m_shown;
        m_live = live;
    }
    // Runs before State() is read, so a camera that has just become live has already made its jump
    // and the blend aims at this update's pose.
    for (size_t i = 0; i < VirtualCamera::allActive().size(); ++i)
        VirtualCamera::allActive()[i]->UpdateCamera(dt);
    if (!live) return;

    CameraState target = live->State();
    if (m_blending) {
        m_blendElapsed += dt;
        float w = BlendWeight(m_blendElapsed / blendTime);
        // The last step leaves the target unmixed, so the blend lands exactly on the live camera.
        // With blendTime 0.6 and 0.15 seconds elapsed, t is 0.25 and the new camera counts for
        // about 16 percent.
        if (m_blendElapsed >= blendTime) {
            m_blending = false;
        } else {
            target.position = glm::mix(m_from.position, target.position, w);
            target.rotation = glm::slerp(m_from.rotation, target.rotation, w);
            target.fieldOfView = Mathf::LerpUnclamped(m_from.fieldOfView, target.fieldOfView, w);
        }
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (m_camera) m_camera->fieldOfView = state.fieldOfView;
    m_shown = state;
    m_hasShown = true;
}

void CameraBrain::CopySettingsTo(Component& other) const {
    // Copies settings only: the live camera and blend progress belong to each brain. Another
    // component type is left untouched.
    auto* o = dynamic_cast<CameraBrain*>(&other);
    if (!o) return;
    o->blendTime = blendTime;
    o->ignoreTimeScale = ignoreTimeScale;
    o->m_fixed = m_fixed;
}

}  // namespace rd
