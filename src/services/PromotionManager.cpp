/*
 * Draws a clickable promotion image in a screen corner. SetupCrossPromotion stores the links and
 * layout and starts the image load; the GUI pass registered in OnEnable draws once canShow is set
 * and TextureLoaded holds an image. A click opens the link and is then logged through the facade's
 * analytics manager.
 */
#include "services/PromotionManager.h"

#include "platform/core/Log.h"
#include "platform/gui/ImGuiModule.h"
#include "platform/render/Screen.h"
#include "platform/services/ImageDownload.h"
#include "platform/services/Links.h"
#include "services/AnalyticsManager.h"
#include "services/OrvexBridge.h"

namespace rd {

void PromotionManager::OnEnable() {
    if (ImGuiModule* gui = ImGuiModule::Find())
        m_guiPass =
            gui->AddGuiPass([this] { OnGUI(); }, [this] { return canShow && TextureLoaded != nullptr; });
}

void PromotionManager::OnDisable() {
    // The GUI module may be gone by now, and an id of 0 means that no pass was registered.
    if (ImGuiModule* gui = ImGuiModule::Find(); gui && m_guiPass) gui->RemoveGuiPass(m_guiPass);
    m_guiPass = 0;
}

void PromotionManager::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl,
                                           Vector2 buttonSize, CrossPromotionPosition corner) {
    CrossPromotionUrl = clickUrl;
    ImageUrl = imageUrl;
    size = buttonSize;
    position = corner;
    LoadImage();
}

void PromotionManager::LoadImage() {
    // Both links are needed: an image without a target would give a button that leads nowhere.
    if (CrossPromotionUrl.empty() || ImageUrl.empty()) return;
    StartCoroutine(IE_LoadImage(ImageUrl));
}

// The url is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first co_await.
Coroutine PromotionManager::IE_LoadImage(std::string url) {
    co_await NextFrame();
    std::string error;
    if (Texture2DPtr image = ImageDownload::Load(url, error))
        TextureLoaded = std::move(image);
    else
        Log::Warning("Cross-promotion image not loaded from " + url + ": " + error);
}

Rect PromotionManager::ButtonRect(float screenWidth, float screenHeight) const {
    float w = size.x, h = size.y;
    // The origin is the top-left corner and y grows downwards. On a 1920 x 1080 screen a 200 x 100
    // button at BottomRight gets x = 1720 and y = 980, each less kMargin.
    switch (position) {
        case CrossPromotionPosition::TopLeft:
            return {kMargin, kMargin, w, h};
        case CrossPromotionPosition::BottomLeft:
            return {kMargin, screenHeight - h - kMargin, w, h};
        case CrossPromotionPosition::TopRight:
            return {screenWidth - w - kMargin, kMargin, w, h};
        case CrossPromotionPosition::BottomRight:
            return {screenWidth - w - kMargin, screenHeight - h - kMargin, w, h};
    }
    // Reached only by a value outside the enum, which the facade's cast from int allows.
    return {0, 0, w, h};
}

void PromotionManager::OnGUI() {
    if (!canShow || !TextureLoaded) return;
    // A copy of the shared button style: the image must not leak onto other GUI buttons.
    GUIStyle style = GUI::skin().button;
    // One image serves all three states, so the button looks the same when hovered or pressed. The
    // style holds a plain pointer, and TextureLoaded keeps the image alive.
    style.normal.background = style.hover.background = style.active.background = TextureLoaded.get();
    if (GUI::Button(ButtonRect(float(Screen::width()), float(Screen::height())), "", style)) OnButtonClick();
}

void PromotionManager::OnButtonClick() {
    Links::OpenURL(CrossPromotionUrl);
    OrvexBridge* bridge = OrvexBridge::instance();
    // The link has opened by this point, so a missing facade or manager costs only the event.
    if (AnalyticsManager* analytics = bridge ? bridge->analytics.get() : nullptr)
        analytics->LogGameEvent("click_cross_promotion");
}

}  // namespace rd
