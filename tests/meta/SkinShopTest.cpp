#include <gtest/gtest.h>

#include <set>

#include "base/EventManager.h"
#include "meta/MetaFixture.h"
#include "meta/PanelBestDeal.h"
#include "meta/PanelGameWin.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/PanelShop.h"
#include "meta/PanelSpin.h"
#include "meta/PlayerPreview.h"
#include "meta/PlayerSkin.h"
#include "meta/PlayerSkinRender.h"
#include "meta/SkinConfig.h"
#include "meta/UIItemSkin.h"
#include "persistence/DataManager.h"
#include "platform/anim/Animator.h"
#include "support/FaultyFileOps.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

constexpr const char* kNone = "none";

/// The skin a character model shows: the one whose pieces are active.
std::string Shows(PlayerSkin& skin) {
    std::string shown = kNone;
    for (const auto& [type, render] : skin._skinConfig)
        if (render && !render->_renders.empty() && render->_renders.front()->activeSelf())
            shown = EnumName(type);
    return shown;
}

class Skins : public test::MetaFixture {
protected:
    SkinConfig& Catalogue() { return *SkinConfig::I(); }
    std::vector<bool>& Owned() { return DataManager::I()->SaveData().SkinDatas; }
    PanelShop& OpenShop() {
        UIManager::I()->Show<PanelShop>();
        RunFrames(1);
        return Panel<PanelShop>();
    }
    UIItemSkin& Tile(TypeSkin skin) { return *Panel<PanelShop>()._uIItemSkins[size_t(skin)]; }
    PlayerSkin& PlayerModel() {
        return *GamePlayController::I()->PlayerController()->GetComponentInChildren<PlayerSkin>(true);
    }
    PlayerSkin& PreviewModel() { return *GamePlayController::I()->PlayerPreview()->_playerSkin; }
    static std::string Save(const std::string& owned, int worn, int64_t gem = 0) {
        return R"({"Gem":)" + std::to_string(gem) + R"(,"IDSkinSelected":)" + std::to_string(worn) +
               R"(,"SkinDatas":)" + owned + "}";
    }
};

// ---------------------------------------------------------------------------------------------
// Which locked skin is offered.

struct PickCase {
    const char* name;
    std::vector<int> group0, group1;
    std::vector<int> locked;      ///< every other skin owned
    std::set<std::string> picks;  ///< the skins that may come out (kNone: none)
};

class BestDealPick : public Skins, public ::testing::WithParamInterface<PickCase> {};

TEST_P(BestDealPick, GroupZeroComesFirstFromARandomStart) {
    const PickCase& c = GetParam();
    Lobby();
    SkinConfig& skins = Catalogue();
    skins._skinGroup0.clear();
    skins._skinGroup1.clear();
    for (int i : c.group0) skins._skinGroup0.push_back(skins.Get(i));
    for (int i : c.group1) skins._skinGroup1.push_back(skins.Get(i));
    Owned().assign(10, true);
    for (int i : c.locked) Owned()[size_t(i)] = false;
    std::set<std::string> seen;
    for (int draw = 0; draw < 40; ++draw) {
        const SkinInfo* pick = skins.GetLockSkinBestDeal();
        seen.insert(pick ? pick->Name : kNone);
    }
    EXPECT_EQ(seen, c.picks);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, BestDealPick,
    ::testing::Values(
        PickCase{"AnyLockedSkinOfGroupZero", {1, 2, 3}, {4, 5}, {1, 2, 3, 4, 5}, {"Lady", "Ninja", "Squid"}},
        PickCase{"TheOnlyLockedOneOfFive", {1, 2, 3, 4, 5}, {6}, {2, 6}, {"Ninja"}},
        PickCase{"GroupOneOnceGroupZeroIsOwned", {1, 2}, {3, 4}, {4}, {"Poppy"}},
        PickCase{"GroupOneFromItsStartWhenTheDrawIsPastItsEnd", {1, 2, 3, 4, 5}, {6}, {6}, {"SpiderRed"}},
        PickCase{"NoneWhenBothGroupsAreOwned", {1, 2}, {3}, {}, {kNone}},
        PickCase{"ASkinInNeitherGroupIsNeverOffered", {1}, {2}, {7}, {kNone}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skins, TheOtherPickersFollowOwnershipAndReportAFullCollection) {
    Lobby();
    SkinConfig& skins = Catalogue();
    EXPECT_EQ(skins.GetLockSkinSpin(0)->TypeSkin, TypeSkin::SpiderRed);
    EXPECT_EQ(skins.GetLockSkinSpin(1)->TypeSkin, TypeSkin::Thor);
    Owned()[size_t(TypeSkin::Thor)] = true;
    EXPECT_EQ(skins.GetLockSkinSpin(1), nullptr) << "no other spin skin in group 1";
    EXPECT_FALSE(skins.IsUnlockAll());
    Owned().assign(10, true);
    Owned()[size_t(TypeSkin::Mogul)] = false;
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(skins.GetRandomLock()->TypeSkin, TypeSkin::Mogul);
    Owned()[size_t(TypeSkin::Mogul)] = true;
    EXPECT_TRUE(skins.IsUnlockAll());
    EXPECT_EQ(skins.GetRandomLock(), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "BUG-GetRandomLock"), 1);
}

TEST_F(Skins, AFreshSaveOwnsAndWearsOnlyTheDefaultSkin) {
    Lobby();
    EXPECT_EQ(Saved()["IDSkinSelected"], 0);
    EXPECT_EQ(Saved()["SkinDatas"],
              nlohmann::json::parse("[true,false,false,false,false,false,false,false,false,false]"));
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
    EXPECT_EQ(Shows(PreviewModel()), "Builder");
}

TEST_F(Skins, AWornSkinTheCatalogueDoesNotKnowFallsBackToBuilder) {
    ExpectLog(LogLevel::Warning, "save.chop: IDSkinSelected 42 names no skin");
    ExpectLog(LogLevel::Warning, "PlayerSkin: IDSkinSelected 42 names no skin; showing Builder");
    Lobby(R"({"IDSkinSelected":42})");
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
    DataManager::I()->SaveData().IDSkinSelected = 42;
    EventManager::ChangeSkin();
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
}

// ---------------------------------------------------------------------------------------------
// Shop tiles.

struct TileCase {
    const char* name;
    const char* owned;
    int worn;
    TypeSkin tile;
    bool locked, highlighted;
    std::set<std::string> buttons;  ///< the tile's buttons shown
};

class TileStates : public Skins, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileStates, FollowOwnershipTheWornSkinAndTheUnlockRoutes) {
    const TileCase& c = GetParam();
    Lobby(Save(c.owned, c.worn));
    OpenShop();
    UIItemSkin& tile = Tile(c.tile);
    EXPECT_EQ(tile._goNotBuy->activeSelf(), c.locked);
    EXPECT_EQ(tile._goSelected->activeSelf(), c.highlighted);
    std::set<std::string> shown;
    for (const char* b : {"Buy", "WatchAds", "Spin", "Select", "Remove"})
        if (Visible(tile, b)) shown.insert(b);
    EXPECT_EQ(shown, c.buttons);
}

const char* kBuilderOnly = "[true,false,false,false,false,false,false,false,false,false]";
const char* kLadyToo = "[true,true,false,false,false,false,false,false,false,false]";

INSTANTIATE_TEST_SUITE_P(
    States, TileStates,
    ::testing::Values(
        TileCase{
            "LockedForMoneyOrVideos", kBuilderOnly, 0, TypeSkin::Ninja, true, false, {"Buy", "WatchAds"}},
        TileCase{"LockedForTheSpin", kBuilderOnly, 0, TypeSkin::SpiderRed, true, false, {"Spin"}},
        TileCase{"LockedForTheDailyRewardOnly", kBuilderOnly, 0, TypeSkin::Squid, true, false, {}},
        TileCase{"OwnedNotWorn", kLadyToo, 0, TypeSkin::Lady, false, false, {"Select"}},
        TileCase{"WornNotDefault", kLadyToo, 1, TypeSkin::Lady, false, true, {"Remove"}},
        TileCase{"WornDefault", kLadyToo, 0, TypeSkin::Builder, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BuyCase {
    const char* name;
    int64_t gem;
    bool bought;
    int64_t gemAfter;
    const char* sound;
};

class Buying : public Skins, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, TakesThePriceOnlyWhenTheBalanceCoversIt) {
    const BuyCase& c = GetParam();
    Lobby(Save(kBuilderOnly, 0, c.gem));
    // A price of our own, so the cases stay at the edges whatever the catalogue asks.
    Catalogue()._skinInfos[size_t(TypeSkin::Lady)].GoldUnlock = 1000;
    OpenShop();
    size_t from = Trace().size();
    ASSERT_TRUE(Press(Tile(TypeSkin::Lady), "Buy"));
    EXPECT_EQ(GameMaster::MONEY(), c.gemAfter);
    EXPECT_EQ(Saved()["SkinDatas"][1].get<bool>(), c.bought);
    EXPECT_EQ(Saved()["IDSkinSelected"], 0) << "buying does not wear";
    EXPECT_EQ(Visible(Tile(TypeSkin::Lady), "Select"), c.bought);
    std::vector<std::string> sounds;
    for (const std::string& s : Steps(from))
        if (s.rfind("sfx:", 0) == 0) sounds.push_back(s);
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
}

INSTANTIATE_TEST_SUITE_P(
    Balances, Buying,
    ::testing::Values(BuyCase{"ExactlyThePriceLeavesZero", 1000, true, 0, "sfx:SFX_PurchaseInShop"},
                      BuyCase{"MoreThanThePrice", 5000, true, 4000, "sfx:SFX_PurchaseInShop"},
                      BuyCase{"OneShortChangesNothing", 999, false, 999, "sfx:SFX_Click"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skins, WhenOnlyTheFirstSaveOfAPurchaseReachesTheDiskTheSkinIsOwnedAndNotYetPaid) {
    AllowLog(LogLevel::Error, "Failed to ");
    Lobby(Save(kBuilderOnly, 0, 5000));
    Catalogue()._skinInfos[size_t(TypeSkin::Lady)].GoldUnlock = 1000;
    OpenShop();
    {
        // As a crash between the two saves of the purchase would leave the files.
        test::FaultyFileOps faults;
        faults.Fail(test::FaultyFileOps::Op::Write, "save.chop.tmp", -1, 1);
        ASSERT_TRUE(Press(Tile(TypeSkin::Lady), "Buy"));
        EXPECT_GT(faults.failures(), 0) << "the purchase saved once only";
    }
    EXPECT_EQ(GameMaster::MONEY(), 4000);
    EXPECT_TRUE(Saved()["SkinDatas"][1].get<bool>());
    EXPECT_EQ(Saved()["Gem"], 5000);
}

TEST_F(Skins, ThreeVideosUnlockASkinCountingOnTheTile) {
    Lobby();
    OpenShop();
    UIItemSkin& ninja = Tile(TypeSkin::Ninja);
    EXPECT_EQ(TextOf(ninja._tmpCountWatchAds), "0/3");
    for (const char* expected : {"1/3", "2/3"}) {
        ASSERT_TRUE(Press(ninja, "WatchAds"));
        EXPECT_EQ(TextOf(ninja._tmpCountWatchAds), expected);
        EXPECT_TRUE(ninja._goNotBuy->activeSelf());
    }
    ASSERT_TRUE(Press(ninja, "WatchAds"));
    EXPECT_FALSE(ninja._goNotBuy->activeSelf());
    EXPECT_FALSE(Visible(ninja, "WatchAds"));
    EXPECT_FALSE(Visible(ninja, "Buy"));
    EXPECT_TRUE(Visible(ninja, "Select"));
    nlohmann::json saved = Saved();
    EXPECT_TRUE(saved["SkinDatas"][2].get<bool>());
    EXPECT_EQ(saved["SkinAdsDatas"]["valueData"][2], 3);
    int logged = 0;
    for (const std::string& s : Steps()) logged += s == "analytics:watch_unlock_Ninja";
    EXPECT_EQ(logged, 3);
}

TEST_F(Skins, SelectAndRemoveDressBothCharactersWhileAPreviewDressesOnlyThePreview) {
    Lobby(Save(kLadyToo, 0));
    OpenShop();
    ASSERT_TRUE(Press(Tile(TypeSkin::Ninja), "SkinNinja"));  // the tile's picture
    EXPECT_EQ(Shows(PreviewModel()), "Ninja");
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
    EXPECT_EQ(Saved()["IDSkinSelected"], 0);

    ASSERT_TRUE(Press(Tile(TypeSkin::Lady), "Select"));
    EXPECT_EQ(Saved()["IDSkinSelected"], 1);
    EXPECT_EQ(Shows(PlayerModel()), "Lady");
    EXPECT_EQ(Shows(PreviewModel()), "Lady") << "a selection puts the worn skin back on the preview";
    EXPECT_TRUE(Visible(Tile(TypeSkin::Lady), "Remove"));
    EXPECT_FALSE(Tile(TypeSkin::Builder)._goSelected->activeSelf()) << "every tile is refreshed";

    ASSERT_TRUE(Press(Tile(TypeSkin::Lady), "Remove"));
    EXPECT_EQ(Saved()["IDSkinSelected"], 0);
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
    EXPECT_TRUE(Tile(TypeSkin::Builder)._goSelected->activeSelf());
    EXPECT_TRUE(Visible(Tile(TypeSkin::Lady), "Select"));
}

TEST_F(Skins, TheSpinButtonLeavesTheShopForTheLuckySpin) {
    Lobby();
    OpenShop();
    ASSERT_TRUE(Press(Tile(TypeSkin::SpiderRed), "Spin"));
    RunFor(0.6f);
    EXPECT_FALSE(Shown<PanelShop>());
    EXPECT_TRUE(Shown<PanelSpin>());
}

// ---------------------------------------------------------------------------------------------
// The best deal.

class BestDeal : public Skins {
protected:
    PanelBestDeal& Offer() {
        Lobby(R"({"Level":3})");
        Win({}, 100);
        RunFor(PanelGameWin::kNoThanksDelay + 0.1f);
        EXPECT_TRUE(Press(Panel<PanelGameWin>(), "NoThanks"));
        EXPECT_TRUE(Press(Panel<PanelLeaderBoard>(), "Next"));
        RunFrames(1);
        EXPECT_TRUE(Shown<PanelBestDeal>());
        return Panel<PanelBestDeal>();
    }
};

TEST_F(BestDeal, PresentsALockedGroupZeroSkinOnThePreviewWithItsWorth) {
    PanelBestDeal& deal = Offer();
    ASSERT_NE(deal._skinInfo, nullptr);
    EXPECT_EQ(deal._skinInfo->SkinGroup, 0);
    EXPECT_FALSE(deal._skinInfo->IsUnlocked());
    EXPECT_EQ(Shows(PreviewModel()), deal._skinInfo->Name);
    EXPECT_EQ(Shows(PlayerModel()), "Builder");
    int cheer = GamePlayController::I()->PlayerPreview()->_animator->GetInteger("Cheer");
    EXPECT_GE(cheer, 0);
    EXPECT_LE(cheer, 3);
    EXPECT_EQ(TextOf(deal._tmpPrice), UtilGame::ConvertMoneyToText(deal._skinInfo->GoldUnlock));
}

TEST_F(BestDeal, NoThanksShowsAfterThreeSecondsAndLoadsTheNextLevel) {
    PanelBestDeal& deal = Offer();
    TypeSkin offered = deal._skinInfo->TypeSkin;
    RunFor(PanelBestDeal::kNoThanksDelay - 0.1f);
    EXPECT_FALSE(Visible(deal, "NoThanks"));
    RunFor(0.2f);
    ASSERT_TRUE(Press(deal, "NoThanks"));
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(GameMaster::LEVEL(), 4);
    EXPECT_FALSE(Saved()["SkinDatas"][int(offered)].get<bool>());
}

TEST_F(BestDeal, OneVideoGivesTheSkinWithoutWearingItThenTheNextLevel) {
    PanelBestDeal& deal = Offer();
    TypeSkin offered = deal._skinInfo->TypeSkin;
    size_t from = Trace().size();
    ASSERT_TRUE(Press(deal, "GetSkin"));
    EXPECT_TRUE(Saved()["SkinDatas"][int(offered)].get<bool>());
    EXPECT_EQ(Saved()["IDSkinSelected"], 0);
    std::vector<std::string> steps = Steps(from);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "analytics:watch_best_deal"), steps.end());
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(GameMaster::LEVEL(), 4);
}

}  // namespace
}  // namespace rd
