#include <gtest/gtest.h>

#include "meta/MetaFixture.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/UIItemRank.h"
#include "platform/ui/RectTransform.h"

namespace rd {
namespace {

class LeaderBoard : public test::MetaFixture {
protected:
    /// Wins a level with `breaks` bone breaks from `save`, takes the plain reward and lets the
    /// board slide.
    PanelLeaderBoard& Board(int breaks, const std::string& save = "") {
        Lobby(save);
        Win(std::vector<TypeBone>(size_t(breaks), TypeBone::Leg_Left_1));
        RunFor(PanelGameWin::kNoThanksDelay + 0.1f);
        EXPECT_TRUE(Press(Panel<PanelGameWin>(), "NoThanks"));
        RunFor(PanelLeaderBoard::kSlideTime + 0.2f);
        return Panel<PanelLeaderBoard>();
    }
    static std::vector<UIItemRank*> Rows(const Ref<RectTransform>& container) {
        std::vector<UIItemRank*> rows;
        for (Transform* child : container->children())
            if (auto* row = child->gameObject().GetComponent<UIItemRank>()) rows.push_back(row);
        return rows;
    }
    static int Number(const Ref<Text>& t) { return std::stoi(t->text()); }
};

TEST_F(LeaderBoard, SevenBreaksFromAFreshSaveOvertakeSevenRivals) {
    PanelLeaderBoard& board = Board(7);
    std::vector<UIItemRank*> ahead = Rows(board.parent), below = Rows(board.parent_below);
    ASSERT_EQ(ahead.size(), 42u);
    ASSERT_EQ(below.size(), 17u);
    for (size_t k = 0; k < ahead.size(); ++k)
        EXPECT_EQ(Number(ahead[k]->_tmpRank), 992 - int(k)) << "position " << k + 8;
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(Number(below[k]->_tmpRank), 1000 - int(k)) << "overtaken " << k + 1;
    for (size_t k = 7; k < below.size(); ++k) EXPECT_EQ(Number(below[k]->_tmpRank), 1001 + int(k - 7));
    EXPECT_EQ(TextOf(board.itemPlayer->_tmpRank), "993");
    EXPECT_EQ(TextOf(board.itemPlayer->_tmpScore), "7");
    EXPECT_EQ(Saved()["PlayerRank"], nlohmann::json::parse(R"({"rank":993,"score":7})"));

    // Rivals ahead score from 7 upward; the overtaken ones end under 7 in their old order, and
    // the ones below go on down, never under 0.
    int last = 7;
    for (UIItemRank* row : ahead) {
        EXPECT_GE(Number(row->_tmpScore), last);
        last = Number(row->_tmpScore);
    }
    last = 7;
    for (size_t k = 7; k-- > 0;) {
        EXPECT_LE(Number(below[k]->_tmpScore), last);
        last = Number(below[k]->_tmpScore);
    }
    for (size_t k = 7; k < below.size(); ++k) {
        EXPECT_LE(Number(below[k]->_tmpScore), last);
        EXPECT_GE(Number(below[k]->_tmpScore), 0);
        last = Number(below[k]->_tmpScore);
    }
    // The first rows still ahead wear the podium backgrounds; the others keep the template's.
    for (size_t k = 0; k < ahead.size(); ++k) {
        const SpritePtr& shown = ahead[k]->_imgBG->sprite;
        if (k < ahead[k]->_spriteBGs.size())
            EXPECT_EQ(shown, ahead[k]->_spriteBGs[k]) << k;
        else
            for (const SpritePtr& podium : ahead[k]->_spriteBGs) EXPECT_NE(shown, podium) << k;
    }
    for (UIItemRank* row : below)
        for (const SpritePtr& podium : row->_spriteBGs) EXPECT_NE(row->_imgBG->sprite, podium);
}

struct BoardCase {
    const char* name;
    const char* save;
    int breaks;
    int rankStored;
    const char* rankShown;
    size_t ahead, below;
    float aheadY, belowY;  ///< where the containers slid to
};

class Boards : public LeaderBoard, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(Boards, ThePlayerClimbsOnePlacePerBreak) {
    const BoardCase& c = GetParam();
    PanelLeaderBoard& board = Board(c.breaks, c.save);
    EXPECT_EQ(Saved()["PlayerRank"]["rank"].get<int>(), c.rankStored);
    EXPECT_EQ(TextOf(board.itemPlayer->_tmpRank), c.rankShown);
    EXPECT_EQ(Rows(board.parent).size(), c.ahead);
    EXPECT_EQ(Rows(board.parent_below).size(), c.below);
    EXPECT_FLOAT_EQ(board.parent->anchoredPosition().y, c.aheadY);
    EXPECT_FLOAT_EQ(board.parent_below->anchoredPosition().y, c.belowY);
    for (UIItemRank* row : Rows(board.parent_below)) EXPECT_GE(Number(row->_tmpScore), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boards,
    ::testing::Values(BoardCase{"NoBreakStaysAndTheRowsBelowSlideOneRow", "", 0, 1000, "1000", 49, 10, 0,
                                -110},
                      BoardCase{"SixtyBreaksOvertakeEveryRowAbove", "", 60, 940, "940", 0, 59, 0, -61 * 110},
                      BoardCase{"ARankBelowOneShowsAsOne", R"({"PlayerRank":{"rank":3,"score":10}})", 7, -4,
                                "1", 42, 17, -770, -880}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
