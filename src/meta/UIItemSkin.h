#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Button;
class GameObject;
class Image;
class Text;
struct SkinInfo;

/// One skin tile of the shop.
class UIItemSkin : public Behaviour {
public:
    GameObject* _goSelected = nullptr;
    GameObject* _goNotBuy = nullptr;
    Image* _avatar = nullptr;
    Text* _tmpPrice = nullptr;
    Text* _tmpCountWatchAds = nullptr;
    GameObject* _btnRemove = nullptr;
    GameObject* _btnSpin = nullptr;
    GameObject* _btnSelect = nullptr;
    GameObject* _btnBuy = nullptr;
    GameObject* _btnWatchAds = nullptr;
    Button* _btn = nullptr;  ///< the tile's own button
    const SkinInfo* _info = nullptr;

    void Awake() override;
};

}  // namespace rd
