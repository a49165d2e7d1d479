#include <algorithm>

#include "platform/core/GameObject.h"
#include "replay/ReplayOrbitArea.h"
#include "replay/ReplayTimeline.h"
#include "replay/ReplayViewer.h"
#include "scenes/builders/ui/PanelLayouts.h"

namespace rd::SceneBuilders::ui {

using uikit::ButtonParts;
using uikit::Kit;

void LayoutReplayViewer(ReplayViewer& viewer, Transform* canvas, const Kit& kit, const ViewTrack& track) {
    // The 3D view under every control: a drag on it turns the free camera.
    RectTransform* view = kit.Fill(canvas, "View");
    Image* catcher = kit.PictureOn(view, "white", Color(0, 0, 0, 0));
    catcher->raycastTarget = true;
    view->gameObject().AddComponent<ReplayOrbitArea>()->_viewer = &viewer;

    Image* ribbon = kit.Picture(canvas, "Title", "panel_header", {0.5f, 1}, {0, -60}, {600, 130});
    viewer._tmpTitle = kit.Label(ribbon->rectTransform(), "Text", "LEVEL " + std::to_string(track.level + 1),
                                 72, {0.5f, 0.5f}, {0, 6}, {540, 100});
    ButtonParts close =
        kit.Btn(canvas, "Close", "button_red", {1, 1}, {-40, -40}, {150, 150}, "", 0, "icon_cross");
    uikit::OnClick(close, &viewer, &ReplayViewer::Close_OnClick);

    // The view switches down the right edge.
    ButtonParts camera =
        kit.IconBtn(canvas, "Camera", "button_purple", {1, 1}, {-40, -260}, 170, "icon_character", "GAME");
    uikit::OnClick(camera, &viewer, &ReplayViewer::Camera_OnClick);
    viewer._tmpCamera = camera.label;
    viewer._cameraFace = camera.face;
    ButtonParts xray =
        kit.IconBtn(canvas, "XRay", "button_purple", {1, 1}, {-40, -500}, 170, "icon_bone", "X-RAY");
    uikit::OnClick(xray, &viewer, &ReplayViewer::XRay_OnClick);
    viewer._xrayFace = xray.face;
    ButtonParts clip =
        kit.IconBtn(canvas, "Export", "button_orange", {1, 1}, {-40, -740}, 170, "icon_video", "CLIP");
    uikit::OnClick(clip, &viewer, &ReplayViewer::Export_OnClick);
    viewer._exportButton = clip.go;
    // The clip's size, beside the clip button: lit for 1080×1920.
    ButtonParts hd = kit.Btn(canvas, "HD", "button_purple", {1, 1}, {-226, -790}, {124, 96}, "HD", 48);
    uikit::OnClick(hd, &viewer, &ReplayViewer::HD_OnClick);
    viewer._hdButton = hd.go;
    viewer._hdFace = hd.face;

    // The dock: time, the timeline with a mark per break, and the playback buttons.
    Image* dock = kit.Picture(canvas, "Dock", "panel_dark", {0.5f, 0}, {0, 30}, {1020, 480});
    dock->raycastTarget = true;
    RectTransform* d = dock->rectTransform();
    viewer._tmpTime = kit.Label(d, "Time", "0.0 s", 50, {0, 1}, {40, -24}, {460, 64});
    viewer._tmpTime->alignment = TextAnchor::MiddleLeft;
    const ViewBreak* best = track.BestBreak();
    const std::string tally = track.breaks.empty()
                                  ? "NO BREAKS"
                                  : std::to_string(track.breaks.size()) +
                                        (track.breaks.size() == 1 ? " BREAK · BEST $" : " BREAKS · BEST $") +
                                        std::to_string(best->amount);
    Text* breaks = kit.Label(d, "Breaks", tally, 44, {1, 1}, {-40, -24}, {520, 64}, kit.Col("Title"));
    breaks->alignment = TextAnchor::MiddleRight;
    breaks->bestFit = true;
    breaks->minFontSize = 24;

    RectTransform* timeline = kit.Rect(d, "Timeline", {0.5f, 1}, {0, -185}, {900, 56});
    Image* back = kit.PictureOn(timeline, "pill_dark");
    back->raycastTarget = true;
    Image* fill =
        kit.Picture(timeline, "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {880, 36}, kit.Col("StripFill"));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    viewer._timelineFill = fill;
    viewer._timeline = timeline;
    auto* scrub = timeline->gameObject().AddComponent<ReplayTimeline>();
    scrub->_viewer = &viewer;
    scrub->_bar = timeline;
    const float span = float(std::max(1, track.frames() - 1));
    for (size_t i = 0; i < track.breaks.size(); ++i) {
        const ViewBreak& b = track.breaks[i];
        const float x = std::clamp(float(b.frame - track.firstFrame) / span, 0.0f, 1.0f);
        scrub->_marks.push_back(x);
        const bool top = &b == best;
        const float px = (x - 0.5f) * 900;
        Image* mark = kit.Picture(timeline, "Mark" + std::to_string(i), "circle", {0.5f, 0.5f}, {px, 0},
                                  top ? Vector2(52, 52) : Vector2(34, 34),
                                  top ? Color::Hex(0xFFE14D) : Color::Hex(0xFF5252));
        kit.Picture(mark->rectTransform(), "Rim", "ring", {0.5f, 0.5f}, {0, 0},
                    top ? Vector2(52, 52) : Vector2(34, 34), kit.Col("Ink"));
        if (top) kit.Picture(timeline, "Best", "icon_star", {0.5f, 0.5f}, {px, 58}, {64, 64});
    }
    RectTransform* head = kit.Rect(timeline, "Playhead", {0.5f, 0.5f}, {-450, 0}, {18, 92});
    kit.PictureOn(head, "rounded", Color::White());
    kit.Picture(head, "Rim", "rounded", {0.5f, 0.5f}, {0, 0}, {8, 80}, kit.Col("Ink"));
    viewer._playhead = head;

    ButtonParts play =
        kit.Btn(d, "PlayPause", "button_green", {0, 0}, {30, 40}, {150, 170}, "", 0, "icon_pause");
    uikit::OnClick(play, &viewer, &ReplayViewer::PlayPause_OnClick);
    viewer._playIcon = play.icon;
    ButtonParts step = kit.Btn(d, "Step", "button_blue", {0, 0}, {192, 40}, {150, 170}, "+1", 64);
    uikit::OnClick(step, &viewer, &ReplayViewer::Step_OnClick);
    const char* speeds[] = {"1×", "½×", "¼×", "1/16×"};
    for (int i = 0; i < int(ReplayViewer::kSpeeds.size()); ++i) {
        ButtonParts speed = kit.Btn(d, std::string("Speed") + std::to_string(i), "button_blue", {0, 0},
                                    {356 + float(i) * 158, 40}, {152, 170}, speeds[i], 52);
        if (speed.button) speed.button->onClick.Subscribe(&viewer, [&viewer, i] { viewer.Speed_OnClick(i); });
        viewer._speedFaces.emplace_back(speed.face);
    }

    // The clip's progress, over the view while a clip is made, and where it went.
    RectTransform* bar = kit.Rect(canvas, "ExportBar", {0.5f, 0}, {0, 520}, {980, 170});
    kit.PictureOn(bar, "panel_dark");
    Image* track2 = kit.Picture(bar, "Track", "pill_dark", {0.5f, 0}, {0, 24}, {900, 46});
    Image* done = kit.Picture(track2->rectTransform(), "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {880, 30},
                              Color::Hex(0x3DDC84));
    done->type = ImageType::Filled;
    done->fillMethod = FillMethod::Horizontal;
    done->SetFillAmount(0);
    viewer._exportFill = done;
    Text* status = kit.Label(bar, "Status", "", 40, {0.5f, 1}, {0, -14}, {940, 80});
    status->bestFit = true;
    status->minFontSize = 20;
    viewer._tmpExport = status;
    viewer._exportBar = &bar->gameObject();
    bar->gameObject().SetActive(false);
}

}  // namespace rd::SceneBuilders::ui
