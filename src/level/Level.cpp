#include "level/CheckTriggerWithPlayer.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"

namespace rd {

void CheckTriggerWithPlayer::OnTriggerWithObject(const GameObject& other) {
    if (other.CompareTag(Tag::Player)) OnTriggerWithPlayer.Invoke();
}

}  // namespace rd
