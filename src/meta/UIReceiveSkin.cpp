#include "meta/UIReceiveSkin.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rd {

void UIReceiveSkin::Show(SpritePtr sprite) {
    gameObject().SetActive(true);
    if (_imgSkin) _imgSkin->SetSprite(std::move(sprite));
    if (_center) {
        _center->SetLocalScale(Vector3(0.5f));
        Tweens::DOScale(*_center, 1.5f, 1.0f);
    }
    // A delayed call outlives a closed panel, so the pop-up never waits there for the next opening.
    CancelInvoke(&UIReceiveSkin::Hide);
    Invoke(&UIReceiveSkin::Hide, 2.0f);
}

void UIReceiveSkin::Hide() {
    gameObject().SetActive(false);
}

}  // namespace rd
