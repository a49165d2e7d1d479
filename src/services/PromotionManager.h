#pragma once
// The cross-promotion image: once set up and shown, an image button in a screen corner (drawn on
// the immediate-mode GUI) that opens the promoted link and logs "click_cross_promotion".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/gui/GUI.h"
#include "platform/render/Texture2D.h"
#include "services/CrossPromotionPosition.h"

namespace rd {

class PromotionManager : public Behaviour {
public:
    std::string CrossPromotionUrl = "";
    std::string ImageUrl = "";
    Texture2DPtr TextureLoaded;
    bool canShow = false;
    Vector2 size{0, 0};  ///< screen pixels
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    static constexpr float kMargin = 10;  ///< pixels from the screen's edges

    void OnEnable() override;
    void OnDisable() override;

    /// Stores the links, size and corner, then starts the image download.
    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, Vector2 buttonSize,
                             CrossPromotionPosition corner);
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
    /// With both links set: a new download of ImageUrl, finished on a later frame; the last to
    /// finish wins. A failed one is a warning and keeps the image there was.
    void LoadImage();

    /// The button in screen pixels (origin top-left); a corner outside the four gives (0, 0).
    Rect ButtonRect(float screenWidth, float screenHeight) const;
    /// One immediate-mode GUI pass.
    void OnGUI();
    /// The button was clicked: open the link, then log the analytics event.
    void OnButtonClick();

private:
    Coroutine IE_LoadImage(std::string url);

    int m_guiPass = 0;
};

}  // namespace rd
