// The small behaviours of the player subsystem.
#include "audio/SoundManager.h"
#include "core/GameMaster.h"
#include "base/Saturating.h"
#include "level/Tag.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/ArrowWheelBonus.h"
#include "player/DoorBonus.h"
#include "player/EmergencyService.h"
#include "player/PlayerAnimationEvent.h"
#include "player/SpringMattress.h"

namespace rd {

void PlayerAnimationEvent::FootStep() {
    if (SoundManager* sounds = SoundManager::I()) sounds->PlaySFX(TypeSound::SFX_Foot_Step);
}

void SpringMattress::Awake() {
    _animator = GetComponent<Animator>();
}

void SpringMattress::Bounce() {
    if (_animator) _animator->SetTrigger("Jump");
}

void ArrowWheelBonus::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(Tag::WheelBonusItem)) return;
    // The sector entered last decides the value; a tagged object without an ItemWheelBonus leaves
    // the former value in place.
    if (auto* item = other.GetComponent<ItemWheelBonus>()) m_currentValue = item->Value();
}

void EmergencyService::Show(Transform* rootIK) {
    gameObject().SetActive(true);
    // Without a root the object is shown, but neither the arrival nor the win follows.
    if (!rootIK) return;
    // Levels a direction and scales it to length one. A direction pointing straight up or down has
    // no level part and becomes zero, which avoids a division by zero.
    auto flat = [](Vector3 v) {
        v.y = 0;
        float len = glm::length(v);
        return len > 1e-6f ? v / len : Vector3(0.0f);
    };
    Vector3 root = rootIK->position();
    StartCoroutine(IE_Arrive(Vector3(root.x, 0, root.z), flat(rootIK->forward()), flat(rootIK->right())));
}

Coroutine EmergencyService::IE_Arrive(Vector3 p, Vector3 f, Vector3 r) {
    Transform& t = transform();
    // Faces along the first leg, which travels toward -r. A zero r gives no direction to look in,
    // so the rotation stays as it was.
    if (r != Vector3(0.0f)) t.SetRotation(glm::quatLookAtLH(-r, Vector3(0, 1, 0)));
    t.SetPosition(p + 2.5f * f + 5.0f * r);
    // Both legs run at 5 units per second: 5 units in 1 s, then 2.5 units in 0.5 s. Each wait
    // matches its tween, so the second leg starts where the first one ends.
    Tweens::DOMove(t, p + 2.5f * f, 1.0f).SetEase(Ease::Linear);
    co_await WaitForSeconds(1.0f);
    Tweens::DOMove(t, p, 0.5f).SetEase(Ease::Linear);
    co_await WaitForSeconds(0.5f);
    // Stands still for half a second, which puts the win about 2 s after the start.
    co_await WaitForSeconds(0.5f);
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

void DoorBonus::SetUp() {
    if (!_tmp) return;
    const char* symbol = nullptr;
    switch (_typeBonus) {
        case TypeBonus::Multiple:
            symbol = "x";
            break;
        case TypeBonus::Divide:
            symbol = "\xC3\xB7";
            break;  // ÷
        case TypeBonus::Add:
            symbol = "+";
            break;
        case TypeBonus::Subtract:
            symbol = "-";
            break;
    }
    // Add with a value of 5 reads "+5"; a type outside the four cases leaves the text alone.
    if (symbol) _tmp->SetText(symbol + std::to_string(_value));
}

int32_t DoorBonus::ProcessValue(int32_t initValue) const {
    int32_t result = initValue;
    switch (_typeBonus) {
        case TypeBonus::Multiple:
            result = Saturating::Mul(initValue, _value);
            break;
        case TypeBonus::Divide:
            result = Saturating::Div(initValue, _value);
            break;
        case TypeBonus::Add:
            result = Saturating::Add(initValue, _value);
            break;
        case TypeBonus::Subtract:
            result = Saturating::Sub(initValue, _value);
            break;
    }
    // The result has a floor of zero: 3 through Subtract 10 comes to -7 and returns 0.
    return result < 0 ? 0 : result;
}

void DoorBonus::Break() {
    gameObject().SetActive(false);
    // The label is switched off by itself, which also covers one that is not a child of the door.
    if (_tmp) _tmp->gameObject().SetActive(false);
}

}  // namespace rd
