/*
 * Takes a new value only when a collider tagged as a wheel sector and carrying an ItemWheelBonus
 * enters the trigger.
 */
#include "player/ArrowWheelBonus.h"

#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/ItemWheelBonus.h"

namespace rd {

void ArrowWheelBonus::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(Tag::WheelBonusItem)) return;
    if (auto* item = other.GetComponent<ItemWheelBonus>()) m_currentValue = item->Value();
}

}  // namespace rd
