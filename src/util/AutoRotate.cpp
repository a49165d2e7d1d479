#include "util/AutoRotate.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace rd {

uint32_t AutoRotate::SeedFor(int millisecond) const {
    return uint32_t(GetInstanceID()) + uint32_t(millisecond);
}

void AutoRotate::Start() {
    // The millisecond comes from the engine's clock, not the calendar's: in play it is just as
    // unpredictable, and a simulated run (--seed) then draws the same numbers every time.
    int ms = int(std::fmod(Time::unscaledTimeAsDouble() * 1000.0, 1000.0));
    Random::InitState(SeedFor(ms));
    if (_isRandomDir)
        _dir = {Random::Range(_dirRandom.x, _dirRotate.x), Random::Range(_dirRandom.y, _dirRotate.y),
                Random::Range(_dirRandom.z, _dirRotate.z)};
    else
        _dir = _dirRotate;
    _speed = _speedRotate + Random::Range(_randomSpeedAdd.x, _randomSpeedAdd.y);
}

void AutoRotate::Update() {
    Quaternion turn = EulerDegrees(_dir * _speed * Time::deltaTime());
    Transform& t = transform();
    if (_space == Space::Self)
        t.SetLocalRotation(t.localRotation() * turn);
    else
        t.SetRotation(turn * t.rotation());
}

}  // namespace rd
