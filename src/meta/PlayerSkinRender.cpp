/*
 * Switches the objects of one skin's model on or off together, skipping empty references.
 */
#include "meta/PlayerSkinRender.h"

#include "platform/core/GameObject.h"

namespace rd {

void PlayerSkinRender::Show() {
    for (const Ref<GameObject>& go : _renders)
        if (GameObject* g = go.get()) g->SetActive(true);
}

void PlayerSkinRender::Hide() {
    for (const Ref<GameObject>& go : _renders)
        if (GameObject* g = go.get()) g->SetActive(false);
}

}  // namespace rd
