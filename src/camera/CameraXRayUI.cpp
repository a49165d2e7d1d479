/*
 * Show stores the target, activates the object and wires the HUD images, in that order.
 * FixedUpdate then eases the camera toward the target plus `_offset` until Hide drops the follow
 * flag and deactivates the object. The images are searched for again at each Show, so nothing
 * depends on the HUD panel having existed earlier.
 */
#include "camera/CameraXRayUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {

void CameraXRayUI::Show(Transform* target) {
    _isFollow = true;
    _target = target;
    gameObject().SetActive(true);
    ConnectScreen();
}

void CameraXRayUI::Hide() {
    _isFollow = false;
    gameObject().SetActive(false);
}

void CameraXRayUI::FixedUpdate() {
    Transform* target = _target.get();
    if (!_isFollow || !target) return;
    Transform& self = transform();
    Vector3 wanted = target->position() + _offset;
    // A physics step of 0.02 s at speed 4 gives t = 0.08: the camera covers 8% of the remaining
    // gap per step, fast at first and slower as it closes in.
    float t = Mathf::Clamp01(Time::fixedDeltaTime() * _speed);
    Vector3 p = self.position();
    // t = 1 lands exactly on the wanted point.
    self.SetPosition(t >= 1.0f ? wanted : p + (wanted - p) * t);
    // With a zero `_offset` the camera can end up on the target itself, where no viewing direction
    // exists; it then keeps its last rotation.
    if (glm::length(target->position() - self.position()) > 1e-5f) self.LookAt(target->position());
}

void CameraXRayUI::ConnectScreen() {
    Camera* camera = GetComponent<Camera>();
    UIManager* ui = UIManager::I();
    if (!camera || !camera->targetTexture || !ui) return;
    PanelInGame* panel = ui->GetPanel<PanelInGame>();
    if (!panel || !panel->_uiXRay) return;
    Camera* surface = _surfaceCamera.get();
    // Each image shows its camera's part of the texture.
    auto show = [](RawImage& image, const Camera* from) {
        image.texture = from ? from->targetTexture : nullptr;
        if (from) image.uvRect = {from->rect.x, from->rect.y, from->rect.width, from->rect.height};
    };
    m_images.clear();
    panel->_uiXRay->GetComponentsInChildren<RawImage>(m_images, true);
    for (RawImage* image : m_images) show(*image, image->gameObject().name() == "Surface" ? surface : camera);
}

}  // namespace rd
