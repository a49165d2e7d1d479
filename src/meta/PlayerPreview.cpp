/*
 * Passes skin previews on to the character's PlayerSkin while this object is enabled, and lets a
 * caller present a skin directly with a cheer.
 */
#include "meta/PlayerPreview.h"

#include "base/EventManager.h"
#include "meta/PlayerSkin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace rd {

void PlayerPreview::OnEnable() {
    EventManager::OnChangeSkinPreview.Subscribe(this, &PlayerPreview::OnChangeSkinPreview);
}

void PlayerPreview::OnDisable() {
    EventManager::OnChangeSkinPreview.Unsubscribe(this, &PlayerPreview::OnChangeSkinPreview);
}

void PlayerPreview::OnChangeSkinPreview(int id) {
    if (PlayerSkin* skin = _playerSkin.get()) skin->OnChangeSkinPreview(id);
}

void PlayerPreview::ShowSkin(TypeSkin typeSkin) {
    if (Animator* animator = _animator.get()) {
        // The cheer number is set before the trigger, so the transition reads the new value.
        animator->SetInteger("Cheer", Random::Range(0, 4));
        animator->SetTrigger("CheerTrigger");
    }
    if (PlayerSkin* skin = _playerSkin.get()) skin->ShowSkin(typeSkin);
}

}  // namespace rd
