/*
 * Rotates a UI element about z by speed times frame time, so its pace doesn't depend on the frame
 * rate.
 */
#include "ui/SpinningUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace rd {

void SpinningUI::Start() {
    // On an object without a RectTransform the cast gives null, and Update then does nothing.
    rectComponent = dynamic_cast<RectTransform*>(&transform());
}

void SpinningUI::Update() {
    // At 200 degrees per second, a frame of 0.02 s turns it by 4 degrees.
    if (rectComponent) rectComponent->Rotate(Vector3(0, 0, rotateSpeed * Time::deltaTime()));
}

}  // namespace rd
