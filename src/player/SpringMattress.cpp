/*
 * Caches the object's animator on waking and fires its trigger on request; without an animator a
 * bounce does nothing.
 */
#include "player/SpringMattress.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace rd {

void SpringMattress::Awake() {
    _animator = GetComponent<Animator>();
}

void SpringMattress::Bounce() {
    if (_animator) _animator->SetTrigger("Jump");
}

}  // namespace rd
