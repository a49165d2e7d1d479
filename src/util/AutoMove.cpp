/*
 * Moves its object each frame by a step proportional to the frame time, keeping speed independent
 * of frame rate.
 */
#include "util/AutoMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rd {

void AutoMove::Update() {
    Vector3 step = _dir * _speed * Time::deltaTime();
    transform().Translate(_space == Space::Self ? transform().rotation() * step : step);
}

}  // namespace rd
