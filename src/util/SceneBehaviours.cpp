// The small scene behaviours: props that move, spin, hide, destroy or randomise themselves.
#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/render/StaticBatching.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "util/AddRandomForceAtStart.h"
#include "util/AutoMove.h"
#include "util/AutoRotate.h"
#include "util/DestroyByTime.h"
#include "util/HideByTime.h"
#include "util/HideByTouchScreen.h"
#include "util/MoveBetweenTwoPoint.h"
#include "util/RandomSkyboxAtStart.h"
#include "util/StaticBatchingInStart.h"

namespace rd {

void AddRandomForceAtStart::Awake() { _rigidbody = GetComponent<Rigidbody>(); }

// Each axis is drawn separately before scaling to length 1. With the default corners y lies
// between 0 and 1, so the push never points downwards.
Vector3 AddRandomForceAtStart::RandomDirection() const {
    Vector3 d(Random::Range(_dirRandom1.x, _dirRandom2.x), Random::Range(_dirRandom1.y, _dirRandom2.y),
              Random::Range(_dirRandom1.z, _dirRandom2.z));
    float length = glm::length(d);
    // A zero draw has no direction; normalising it would give NaNs.
    return length > 1e-6f ? d / length : Vector3(0.0f);
}

void AddRandomForceAtStart::Start() {
    if (!_rigidbody) return;
    Vector3 dir = RandomDirection();
    if (dir != Vector3(0.0f)) _rigidbody->AddForce(dir * _forceValue);
}

void AutoMove::Update() {
    Vector3 step = _dir * _speed * Time::deltaTime();
    // For its own axes the step is first turned by the object's rotation. By default a 0.02 s
    // frame moves it 0.02 units along its own z axis.
    transform().Translate(_space == Space::Self ? transform().rotation() * step : step);
}

// Id 7 at millisecond 250 gives 257. The sum is unsigned, so a large one wraps round instead of
// overflowing.
uint32_t AutoRotate::SeedFor(int millisecond) const { return uint32_t(GetInstanceID()) + uint32_t(millisecond); }

void AutoRotate::Start() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    // Seeding must come before the draws below. It resets the engine's shared generator, so later
    // draws by other code continue from this seed too.
    Random::InitState(SeedFor(ms));
    if (_isRandomDir)
        _dir = {Random::Range(_dirRandom.x, _dirRotate.x), Random::Range(_dirRandom.y, _dirRotate.y),
                Random::Range(_dirRandom.z, _dirRotate.z)};
    else
        _dir = _dirRotate;
    _speed = _speedRotate + Random::Range(_randomSpeedAdd.x, _randomSpeedAdd.y);
}

void AutoRotate::Update() {
    // The product is in degrees per axis: (0, 1, 0) at 90 over 0.02 s is a turn of 1.8 degrees
    // about y.
    Quaternion turn = EulerDegrees(_dir * _speed * Time::deltaTime());
    Transform& t = transform();
    // The order of the factors matters: the turn on the right spins about the object's own axes,
    // on the left about the world's.
    if (_space == Space::Self)
        t.SetLocalRotation(t.localRotation() * turn);
    else
        t.SetRotation(turn * t.rotation());
}

void DestroyByTime::DestroyMe() { Destroy(&gameObject()); }

void HideByTime::OnEnable() {
    // Without this, an object enabled at 0 s and again at 0.6 s with a 1 s delay would vanish at 1
    // s instead of 1.6 s.
    CancelInvoke(&HideByTime::Hide);
    Invoke(&HideByTime::Hide, _timeHide);
}

void HideByTime::Hide() { gameObject().SetActive(false); }

void HideByTouchScreen::OnEnable() { _timeActive = Time::time(); }

void HideByTouchScreen::Update() {
    // Enabled at 10 s with the default delay, it reacts to touches only after 11.5 s.
    if (Input::GetMouseButton(0) && Time::time() > _timeActive + _timeCheckAfterEnable) gameObject().SetActive(false);
}

void MoveBetweenTwoPoint::Start() {
    Transform* a = _point1.get();
    Transform* b = _point2.get();
    if (!a || !b) return;
    transform().SetPosition(a->position());
    // A loop count of -1 repeats without end, and Yoyo reverses every other run, so a full round
    // trip takes twice `_timeMove`.
    Tweens::DOMove(transform(), b->position(), _timeMove).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void MoveBetweenTwoPoint::OnDisable() { TweenManager::I().Kill(&transform()); }

void RandomSkyboxAtStart::Awake() { _skybox = GetComponent<Skybox>(); }

void RandomSkyboxAtStart::Start() {
    if (!_skybox || _materials.empty()) return;
    // The upper bound is excluded, so three materials give index 0, 1 or 2. The empty list has to
    // be ruled out first, as it has no valid index.
    _skybox->material = _materials[size_t(Random::Range(0, int(_materials.size())))];
    if (_skybox->material) RenderSettings::fogColor = _skybox->material->GetColor("_HorizonColor");
}

void StaticBatchingInStart::Combine() { StaticBatching::Combine(&gameObject()); }

}  // namespace rd
