#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class Button;
class GameObject;
class Image;
class Text;
struct SkinInfo;

/// One skin tile of the shop: locked (a button per unlock route), owned (Select), worn (Remove
/// unless it is a default skin).
class UIItemSkin : public Behaviour {
public:
    Ref<GameObject> _goSelected;
    Ref<GameObject> _goNotBuy;
    Ref<Image> _avatar;
    Ref<Text> _tmpPrice;
    Ref<Text> _tmpCountWatchAds;
    Ref<GameObject> _btnRemove;
    Ref<GameObject> _btnSpin;
    Ref<GameObject> _btnSelect;
    Ref<GameObject> _btnBuy;
    Ref<GameObject> _btnWatchAds;
    Ref<Button> _btn;                 ///< the tile's own button
    const SkinInfo* _info = nullptr;  ///< catalogue entry, owned by SkinConfig for the whole run

    void Awake() override;
    void LoadUI(const SkinInfo& skinInfo);
    void Preview_OnClick();
    void Buy_OnClick();
    void Select_OnClick();
    void Remove_OnClick();
    void Spin_OnClick();
    void WatchAds_OnClick();
};

}  // namespace rd
