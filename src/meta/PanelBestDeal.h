#pragma once
#include "platform/core/Object.h"
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;
struct SkinInfo;

/// The best-deal offer of every fourth level: one locked skin for one rewarded video, or No
/// thanks (shown after a delay); either leads to the next level.
class PanelBestDeal : public PanelBase {
public:
    static constexpr float kNoThanksDelay = 3;  ///< seconds of game time

    Ref<GameObject> _btnNoThanks;
    Ref<Text> _tmpPrice;
    const SkinInfo* _skinInfo = nullptr;  ///< catalogue entry, owned by SkinConfig for the whole run

    /// Presents `skinInfo` on the preview character with its worth, then shows the panel.
    void Show(const SkinInfo& skinInfo);
    void ActiveMe(Callback callBack = {}) override;
    void GetSkin_OnClick();
    void NoThanks_OnClick();

private:
    Coroutine IE_ShowNoThanks();
};

}  // namespace rd
