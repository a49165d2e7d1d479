/*
 * Puts the preview camera's target texture on this screen and switches the camera on and off with
 * it.
 */
#include "meta/UIPreviewScreen.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace rd {

void UIPreviewScreen::OnEnable() {
    Camera* camera = _camera.get();
    if (!camera) return;
    // Read at each enable, so a changed target is picked up.
    if (auto* screen = GetComponent<RawImage>()) screen->texture = camera->targetTexture;
    camera->gameObject().SetActive(true);
}

void UIPreviewScreen::OnDisable() {
    if (Camera* camera = _camera.get()) camera->gameObject().SetActive(false);
}

}  // namespace rd
