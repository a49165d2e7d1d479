/*
 * Builds the leaderboard window: a card with a clipped view, the player's own row at the view's
 * centre and a NEXT button. Only the player's row is made here. For other rows the panel gets a
 * template that runs the same row builder, two holders at the view's centre, and the row offset
 * and counts read from the kit. Texts such as "1000" and "Player" are placeholders, reached later
 * through the fields of UIItemRank.
 */
#include "meta/PanelLeaderBoard.h"
#include "meta/UIItemRank.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprites.h"
#include "scenes/builders/ui/PanelLayouts.h"

namespace rd::SceneBuilders::ui {
namespace {

using uikit::Kit;

/// One ranking row: background, "#rank", name, bone count.
UIItemRank* Row(Transform* parent, const Kit& kit, const char* name, const char* face, Vector2 pos) {
    Image* bg = kit.Picture(parent, name, face, {0.5f, 0.5f}, pos, {820, 100});
    auto* row = bg->gameObject().AddComponent<UIItemRank>();
    RectTransform* rt = bg->rectTransform();
    row->_imgBG = bg;
    Text* rank = kit.Label(rt, "Rank", "1000", 48, {0, 0.5f}, {24, 2}, {170, 70});
    rank->alignment = TextAnchor::MiddleLeft;
    row->_tmpRank = rank;
    Text* label =
        kit.Label(rt, "Name", "Player", 46, {0, 0.5f}, {200, 2}, {380, 70}, kit.Col("TextDark"), false);
    label->alignment = TextAnchor::MiddleLeft;
    row->_tmpName = label;
    kit.Picture(rt, "Bone", "icon_bone", {1, 0.5f}, {-150, 0}, {70, 70});
    Text* score = kit.Label(rt, "Score", "0", 48, {1, 0.5f}, {-24, 2}, {130, 70});
    score->alignment = TextAnchor::MiddleRight;
    row->_tmpScore = score;
    // Stored in the order gold, silver, bronze; the row itself starts with the face passed by the
    // caller.
    row->_spriteBGs = {Sprites::Get("row_gold"), Sprites::Get("row_silver"), Sprites::Get("row_bronze")};
    return row;
}

}  // namespace

void LayoutLeaderBoard(PanelLeaderBoard& panel, const Kit& kit) {
    RectTransform* card = kit.Window(Part(panel, "Window"), "LEADERBOARD", {960, 1560}, {0, -30});
    kit.Picture(card, "Crown", "icon_crown", {0.5f, 1}, {0, 220}, {170, 170});
    // Rows scroll inside a clipped view; the player's row stays in its middle.
    RectTransform* view = kit.Rect(card, "View", {0.5f, 1}, {0, -120}, {880, 1130});
    kit.PictureOn(view, "rounded", kit.Col("RowBack"));
    view->gameObject().AddComponent<RectMask2D>();
    // Both holders are made before the player's row, so what is put under them is drawn beneath
    // it.
    panel.parent = kit.Rect(view, "Above", {0.5f, 0.5f}, {0, 0}, {820, 10});
    panel.parent_below = kit.Rect(view, "Below", {0.5f, 0.5f}, {0, 0}, {820, 10});
    panel.itemPlayer = Row(view, kit, "Player", "row_player", {0, 0});
    Text* you = panel.itemPlayer->_tmpName.get();
    you->SetText("YOU");
    you->SetColor(Color::White());
    you->outlineColor = kit.Col("Ink");
    you->outlineWidth = 4;
    // Enlarged, the row is about 853 wide (820 x 1.04), still inside the 880 of the view, so the
    // mask does not cut its sides.
    panel.itemPlayer->transform().SetLocalScale(Vector3(1.04f));
    // The template keeps its own copy of the style: rows are made long after this builder ends.
    panel.item = Prefab{"RankRow", [style = kit.style()](Transform* parent) {
                            return &Row(parent, Kit(style), "RankRow", "row_plain", {0, 0})->gameObject();
                        }};
    panel.itemOffset = kit.Val("RankRowOffset");
    // The cast drops a fraction: 3.9 would give 3 rows.
    panel.numberOfItemAbove = int32_t(kit.Val("RankRowsAbove"));
    panel.numberOfItemBelow = int32_t(kit.Val("RankRowsBelow"));
    panel.ease = Ease::OutCubic;
    uikit::OnClick(
        kit.Btn(card, "Next", "button_green", {0.5f, 0}, {0, 60}, {560, 180}, "NEXT", 96, "icon_play"),
        &panel, &PanelLeaderBoard::Next_OnClick);
}

}  // namespace rd::SceneBuilders::ui
