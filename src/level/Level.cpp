/*
 * Passes a trigger entry on as an event, but only when the entering collider's object carries the
 * Player tag.
 */
#include "level/CheckTriggerWithPlayer.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rd {

void CheckTriggerWithPlayer::OnTriggerEnter(Collider& other) {
    OnTriggerWithObject(other.gameObject());
}

void CheckTriggerWithPlayer::OnTriggerWithObject(const GameObject& other) {
    if (other.CompareTag(Tag::Player)) OnTriggerWithPlayer.Invoke();
}

}  // namespace rd
