/*
 * Builds the replay window as a fixed page of PanelReplays::kRows row slots, with page buttons, a
 * page label and a text for an empty list. No replay is read here: the texts are placeholders, and
 * the panel receives the widgets through its fields. A slot's buttons call the panel with the slot
 * number, which is also the slot's place in _rows.
 */
#include "platform/core/GameObject.h"
#include "replay/PanelReplays.h"
#include "scenes/builders/ui/PanelLayouts.h"

namespace rd::SceneBuilders::ui {

using uikit::ButtonParts;
using uikit::Kit;

// Run it once per panel: rows are appended, so _rows must be empty at the start for slot numbers
// to match their places.
void LayoutReplays(PanelReplays& panel, const Kit& kit) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "REPLAYS", {940, 1520});
    uikit::OnClick(kit.CloseButton(card), &panel, &PanelReplays::Close_OnClick);
    for (int i = 0; i < PanelReplays::kRows; ++i) {
        // Rows are 216 high at steps of 236, so 20 stays free between them: slot 0 is at -140,
        // slot 1 at -376.
        RectTransform* row =
            kit.Rect(card, "Row" + std::to_string(i), {0.5f, 1}, {0, -140 - float(i) * 236}, {860, 216});
        kit.PictureOn(row, "rounded", kit.Col("RowBack"));
        PanelReplays::Row r;
        r.go = &row->gameObject();
        r._tmpLevel =
            kit.Label(row, "Level", "LEVEL 1", 62, {0, 1}, {36, -22}, {420, 84}, kit.Col("TextDark"), false);
        r._tmpLevel->alignment = TextAnchor::MiddleLeft;
        r._tmpBreaks =
            kit.Label(row, "Breaks", "", 42, {0, 0}, {36, 26}, {390, 70}, kit.Col("TextDark"), false);
        r._tmpBreaks->alignment = TextAnchor::MiddleLeft;
        r._tmpBreaks->bestFit = true;
        r._tmpBreaks->minFontSize = 24;
        ButtonParts keep =
            kit.Btn(row, "Keep", "button_yellow", {1, 0.5f}, {-344, 0}, {130, 130}, "", 0, "icon_star_empty");
        // The slot number is captured by value, since i is gone when the button is tapped; the
        // panel is captured by reference and must outlive the callback.
        keep.button->onClick.Subscribe(&panel, [&panel, i] { panel.Keep_OnClick(i); });
        r._keepIcon = keep.icon;
        ButtonParts watch =
            kit.Btn(row, "Watch", "button_green", {1, 0.5f}, {-180, 0}, {150, 150}, "", 0, "icon_play");
        watch.button->onClick.Subscribe(&panel, [&panel, i] { panel.Watch_OnClick(i); });
        r._btnWatch = watch.button;
        ButtonParts clip =
            kit.Btn(row, "Export", "button_blue", {1, 0.5f}, {-20, 0}, {150, 150}, "", 0, "icon_video");
        clip.button->onClick.Subscribe(&panel, [&panel, i] { panel.Export_OnClick(i); });
        r._btnExport = clip.button;
        // Stored as a copy, so this comes last, once the fields of r are set.
        panel._rows.push_back(r);
    }
    panel._tmpEmpty = kit.Label(card, "Empty", "NO REPLAYS YET:\nEVERY LEVEL YOU PLAY IS KEPT HERE", 54,
                                {0.5f, 0.5f}, {0, 100}, {800, 300}, kit.Col("TextDark"), false);
    ButtonParts prev =
        kit.Btn(card, "Prev", "button_blue", {0, 0}, {40, 40}, {200, 120}, "", 0, "icon_arrow");
    // Only the icon is turned, so one arrow picture serves both directions while the button face
    // stays upright.
    prev.icon->transform().SetLocalEulerAngles({0, 0, 180});
    uikit::OnClick(prev, &panel, &PanelReplays::Prev_OnClick);
    panel._btnPrev = prev.go;
    ButtonParts next =
        kit.Btn(card, "Next", "button_blue", {1, 0}, {-40, 40}, {200, 120}, "", 0, "icon_arrow");
    uikit::OnClick(next, &panel, &PanelReplays::Next_OnClick);
    panel._btnNext = next.go;
    panel._tmpPage =
        kit.Label(card, "Page", "1 / 1", 56, {0.5f, 0}, {0, 60}, {300, 80}, kit.Col("TextDark"), false);
}

}  // namespace rd::SceneBuilders::ui
