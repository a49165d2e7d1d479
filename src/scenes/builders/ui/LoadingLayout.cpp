/*
 * Builds the full-screen loading picture: a sky, a title, a tilted skeleton, a spinning bone and a
 * bar that starts empty. UILoadingBar sits on the root and holds the fill picture; nothing here
 * advances it. The root is returned, so the caller can handle the whole screen as one object.
 */
#include "platform/core/GameObject.h"
#include "scenes/builders/ui/PanelLayouts.h"
#include "ui/SpinningUI.h"
#include "ui/UILoadingBar.h"

namespace rd::SceneBuilders::ui {

using uikit::Kit;

GameObject* BuildLoadingScreen(Transform* canvas, const Kit& kit) {
    RectTransform* root = kit.Fill(canvas, "LoadingScreen");
    Image* sky = kit.PictureOn(root, "sky_gradient");
    sky->raycastTarget = true;  // nothing below is tappable while loading
    kit.Picture(root, "Glow", "glow", {0.5f, 0.5f}, {0, 260}, {1400, 1400}, Color(1, 1, 1, 0.35f));
    Text* title =
        kit.Label(root, "Title", "RAGDROP", 200, {0.5f, 0.5f}, {0, 560}, {1040, 240}, kit.Col("Title"));
    title->outlineWidth = 16;
    title->shadowOffset = {0, -16};
    kit.Label(root, "Subtitle", "BREAK ALL THE BONES!", 66, {0.5f, 0.5f}, {0, 390}, {1000, 100});
    Image* skeleton = kit.Picture(root, "Skeleton", "skeleton_full", {0.5f, 0.5f}, {0, 20}, {260, 520});
    skeleton->transform().SetLocalEulerAngles({0, 0, 18});
    kit.Picture(root, "Bone", "icon_bone", {0.5f, 0.5f}, {240, 180}, {160, 160})
        ->gameObject()
        .AddComponent<SpinningUI>()
        ->rotateSpeed = kit.Val("LoadingBoneSpeed");
    Image* track = kit.Picture(root, "Bar", "pill_dark", {0.5f, 0}, {0, 360}, {760, 70});
    // The fill is 30 narrower and 26 lower than its track, which leaves a rim of 15 at the sides
    // and 13 above and below.
    Image* fill = kit.Picture(track->rectTransform(), "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {730, 44},
                              kit.Col("StripFill"));
    // Filled draws only the given share of the picture, so 0 means an empty bar.
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0);
    root->gameObject().AddComponent<UILoadingBar>()->_fill = fill;
    kit.Label(root, "Loading", "LOADING...", 64, {0.5f, 0}, {0, 450}, {700, 90});
    return &root->gameObject();
}

}  // namespace rd::SceneBuilders::ui
