/*
 * OnEnable records the camera's current follow offset as the rest position, and Update writes rest
 * plus jolt until the fade reaches zero. Each jolt is added to the stored rest, not to the
 * previous frame's offset, so errors don't build up.
 */
#include "camera/VirtualCameraShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/vcam/VirtualCamera.h"

namespace rd {

void VirtualCameraShake::OnEnable() {
    m_camera = GetComponent<VirtualCamera>();
    VirtualCamera* camera = m_camera.get();
    if (!camera) return;
    m_rest = camera->followOffset;
    m_elapsed = 0;
    m_shaking = true;
}

void VirtualCameraShake::OnDisable() {
    // Switching off mid-shake must restore the rest offset; otherwise the next OnEnable would
    // record a displaced one as rest.
    if (VirtualCamera* camera = m_camera.get(); camera && m_shaking) camera->followOffset = m_rest;
    m_shaking = false;
}

void VirtualCameraShake::Update() {
    VirtualCamera* camera = m_camera.get();
    if (!m_shaking || !camera) return;
    m_elapsed += Time::deltaTime();
    float fade = duration > 0 ? 1.0f - m_elapsed / duration : 0.0f;
    if (fade <= 0) {
        camera->followOffset = m_rest;
        m_shaking = false;
        return;
    }
    // Three axes out of step, so the jolt does not read as a line.
    float phase = 2.0f * Mathf::PI * frequency * m_elapsed;
    Vector3 jolt(std::sin(phase), std::sin(phase * 1.37f + 1.1f), std::sin(phase * 0.83f + 2.3f));
    // Halfway through, fade is 0.5 and its square 0.25, so an amplitude of 0.2 moves each axis by
    // at most 0.05.
    camera->followOffset = m_rest + jolt * (amplitude * fade * fade);
}

}  // namespace rd
