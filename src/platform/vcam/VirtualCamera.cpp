/*
 * Computes a virtual camera's pose from its targets and chooses which camera is live. UpdateCamera
 * moves first and turns second, because the look direction depends on the new position; State then
 * reads the pose back from the transform. Enabling registers the camera and takes a serial, which
 * PickLive uses to settle equal priorities.
 */
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/vcam/VcamRegistry.h"

namespace rd {
namespace {

// Exponential smoothing, so the result does not depend on how time is cut into steps for a fixed
// target. From 0 toward 10 with damping 0.5 and dt 0.5, it covers 1 - 1/e of the gap and returns
// about 6.32.
float Approach(float current, float wanted, float damping, float dt) {
    if (damping <= 0.0f) return wanted;
    if (dt <= 0.0f) return current;
    return current + (wanted - current) * (1.0f - std::exp(-dt / damping));
}

}  // namespace

void VirtualCamera::UpdateCamera(float dt) {
    Transform& t = transform();
    if (Transform* follow = m_follow.get()) {
        Vector3 wanted = follow->position() + followOffset;
        if (m_snap) {
            t.SetPosition(wanted);
        } else {
            Vector3 p = t.position();
            t.SetPosition({Approach(p.x, wanted.x, damping.x, dt), Approach(p.y, wanted.y, damping.y, dt),
                           Approach(p.z, wanted.z, damping.z, dt)});
        }
    }
    if (Transform* look = m_lookAt.get()) {
        // With the target at the camera's own position there is no direction to look in, so the
        // old rotation stays.
        if (glm::length(look->position() - t.position()) > 1e-5f) t.LookAt(look->position());
    }
    m_snap = false;
}

CameraState VirtualCamera::State() const {
    return {transform().position(), transform().rotation(), fieldOfView};
}

const std::vector<VirtualCamera*>& VirtualCamera::allActive() {
    static const std::vector<VirtualCamera*> kNone;
    VcamRegistry* registry = VcamRegistry::Find();
    return registry ? registry->virtualCameras() : kNone;
}

VirtualCamera* VirtualCamera::PickLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : allActive())
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->m_serial > best->m_serial))
            best = v;
    return best;
}

void VirtualCamera::OnEnable() {
    // While disabled the camera did not follow, so its old position may be far off; it jumps
    // instead of gliding from there.
    m_snap = true;
    if (VcamRegistry* registry = VcamRegistry::Get()) registry->AddVirtualCamera(*this, m_serial);
}

void VirtualCamera::OnDisable() {
    if (VcamRegistry* registry = VcamRegistry::Find()) registry->RemoveVirtualCamera(*this);
}

void VirtualCamera::CopySettingsTo(Component& other) const {
    // The serial and the snap flag are not copied, as they describe this camera's own activation.
    auto* o = dynamic_cast<VirtualCamera*>(&other);
    if (!o) return;
    o->priority = priority;
    o->followOffset = followOffset;
    o->damping = damping;
    o->fieldOfView = fieldOfView;
    o->m_follow = m_follow;
    o->m_lookAt = m_lookAt;
}

}  // namespace rd
