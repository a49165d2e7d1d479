/*
 * Notes when it was enabled and ignores touches until the delay has passed.
 */
#include "util/HideByTouchScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rd {

void HideByTouchScreen::OnEnable() {
    _timeActive = Time::time();
}

void HideByTouchScreen::Update() {
    // This reads the button's held state, not the moment of pressing.
    if (Input::GetMouseButton(0) && Time::time() > _timeActive + _timeCheckAfterEnable)
        gameObject().SetActive(false);
}

}  // namespace rd
