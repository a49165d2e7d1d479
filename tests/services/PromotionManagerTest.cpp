/*
 * Drives the cross-promotion button from set-up to click. The image is loaded on a later frame,
 * the button then appears only after ShowPromotion(), and a click goes through the link check
 * before anything opens. Button geometry and the link check are tested as plain tables without the
 * engine fixture. The other tests run GUI frames and read the log, the trace and which pointer
 * positions the GUI claims.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screen.h"
#include "platform/services/Links.h"
#include "services/AnalyticsManager.h"
#include "services/OrvexBridge.h"
#include "services/PromotionManager.h"
#include "support/EngineFixture.h"
#include "support/GuiDriver.h"
#include "support/ParamName.h"

namespace rd {
namespace {

class PromotionManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The click points and the vertical flip in Claimed() rely on this size.
        Screen::SetSize(540, 960);
        engine->GetModule<InputModule>();
        Trace::Open(DataPath("trace.jsonl"));
        // First, so the manager finds the GUI when it is enabled.
        gui = std::make_unique<test::GuiDriver>(*engine);
        GameObject* go = GameObject::Create("OrvexBridge");
        auto* bridge = go->AddComponent<OrvexBridge>();
        bridge->analytics = go->AddComponent<AnalyticsManager>();
        bridge->promo = promo = go->AddComponent<PromotionManager>();
    }
    // The GUI driver was built on the engine, so it is released before the base fixture tears
    // down.
    void TearDown() override {
        gui.reset();
        Trace::Close();
        Input::Reset();
        EngineFixture::TearDown();
    }
    /// A 4 × 2 red PNG in the data folder; its file link.
    std::string WriteImage() {
        std::string path = DataPath("promo.png");
        std::vector<uint8_t> rgba(4 * 2 * 4, 0);
        // Sets bytes 0 and 3 of each four-byte pixel, red and alpha, and leaves green and blue at
        // 0. The buffer holds 4 * 2 * 4 = 32 bytes.
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
        std::string error;
        EXPECT_TRUE(WritePNG(path, 4, 2, rgba, error)) << error;
        return "file://" + path;
    }
    // The trace is still open for writing, so it is flushed before the file is read back.
    std::string TraceText() {
        Trace::Flush();
        std::ifstream in(DataPath("trace.jsonl"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Tests give points from the top left, while the pointer query counts y from the bottom. On
    // the 960-pixel screen a point 50 below the top edge becomes 910.
    bool Claimed(Vector2 topLeftPoint) {
        return gui->gui().ClaimsPointer({topLeftPoint.x, 960 - topLeftPoint.y});
    }

    PromotionManager* promo = nullptr;
    std::unique_ptr<test::GuiDriver> gui;
};

// The position is a plain int so that a value outside the four corners can be tested as well.
struct CornerCase {
    int position;
    Rect expected;
};

class PromotionCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(PromotionCornerTest, TheButtonSitsTenPixelsInFromItsCorner) {
    // A bare component is enough: the rectangle follows from its size, its position and the screen
    // size passed in.
    PromotionManager promo;
    promo.size = {200, 100};
    promo.position = static_cast<CrossPromotionPosition>(GetParam().position);
    Rect r = promo.ButtonRect(540, 960);
    EXPECT_EQ(r.x, GetParam().expected.x);
    EXPECT_EQ(r.y, GetParam().expected.y);
    EXPECT_EQ(r.width, 200);
    EXPECT_EQ(r.height, 100);
}

// Far edges are screen minus button minus margin: 540 - 200 - 10 = 330 and 960 - 100 - 10 = 850.
// The undefined position 7 falls back to the origin, without the margin.
INSTANTIATE_TEST_SUITE_P(
    Corners, PromotionCornerTest,
    ::testing::Values(CornerCase{0, {10, 10, 200, 100}}, CornerCase{1, {10, 850, 200, 100}},
                      CornerCase{2, {330, 10, 200, 100}}, CornerCase{3, {330, 850, 200, 100}},
                      CornerCase{7, {0, 0, 200, 100}}),
    ([](const auto& info) {
        static const char* corners[] = {"TopLeft", "BottomLeft", "TopRight", "BottomRight"};
        int p = info.param.position;
        // Values outside the array get a name of their own, so the index stays in range and case
        // names stay unique.
        return p >= 0 && p < 4 ? std::string(corners[p]) : "Unknown" + std::to_string(p);
    }));

struct LinkCase {
    const char* url;
    bool opens;
};

class LinkSchemeTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkSchemeTest, OnlyStoreAndWebLinksOpen) {
    EXPECT_EQ(Links::CanOpen(GetParam().url), GetParam().opens) << GetParam().url;
}

// The scheme is matched without regard to case but must stand at the very start and be complete: a
// leading space, a longer scheme such as marketplace, and https: without its slashes are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkSchemeTest,
    ::testing::Values(LinkCase{"market://details?id=com.example.game", true},
                      LinkCase{"https://example.com/game", true}, LinkCase{"http://example.com", true},
                      LinkCase{"HTTPS://EXAMPLE.COM", true}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"marketplace://x", false},
                      LinkCase{" https://example.com", false}, LinkCase{"https:", false},
                      LinkCase{"example.com", false}, LinkCase{"", false}),
    [](const auto& info) {
        // GoogleTest needs unique names; the index provides that even when two links reduce to the
        // same text.
        return std::to_string(info.index) + "_" + test::ParamName(info.param.url) +
               (info.param.opens ? "_Opens" : "_Refused");
    });

// Corner 2 is the top right, so the button spans x 330 to 530 and y 10 to 110, and the point (400,
// 50) lies on it.
TEST_F(PromotionManagerTest, ShownTheImageButtonOpensTheLinkAndLogsTheClick) {
    OrvexBridge::instance()->SetupCrossPromotion("https://example.com/game", WriteImage(), 200, 100, 2);
    gui->Frame();
    ASSERT_TRUE(promo->TextureLoaded) << "loaded on a later frame";
    EXPECT_EQ(promo->TextureLoaded->width(), 4);

    // Draws once with the image already loaded, so the unclaimed point below is due to the hidden
    // state and not to a missing texture.
    gui->Frame();
    const Vector2 onButton{400, 50};
    EXPECT_FALSE(Claimed(onButton)) << "hidden until shown";
    OrvexBridge::instance()->ShowPromotion();
    gui->Frame();
    EXPECT_TRUE(Claimed(onButton));

    gui->Click(onButton);
    EXPECT_EQ(log->Count(LogLevel::Info, "Open link: https://example.com/game"), 1);
    EXPECT_NE(TraceText().find("\"click_cross_promotion\""), std::string::npos);

    OrvexBridge::instance()->HidePromotion();
    gui->Frame();
    gui->Click(onButton);
    // The count stays at 1: the click after hiding opened nothing.
    EXPECT_EQ(log->Count(LogLevel::Info, "Open link: https://example.com/game"), 1);
    EXPECT_FALSE(Claimed(onButton));
}

TEST_F(PromotionManagerTest, AMissingImageIsAWarningAndNoButton) {
    ExpectLog(LogLevel::Warning, "Cross-promotion image not loaded");
    promo->SetupCrossPromotion("https://example.com/game", "file://" + DataPath("missing.png"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    promo->ShowPromotion();
    // The image is loaded on one frame and could be drawn on the next, so two frames pass before
    // the button is ruled out.
    gui->Frame();
    gui->Frame();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Cross-promotion image not loaded"));
    EXPECT_FALSE(promo->TextureLoaded);
    EXPECT_FALSE(Claimed({50, 50}));
}

TEST_F(PromotionManagerTest, AFailedDownloadKeepsTheImageThereWas) {
    ExpectLog(LogLevel::Warning, "no network");
    promo->SetupCrossPromotion("https://example.com/game", WriteImage(), {200, 100},
                               CrossPromotionPosition::TopLeft);
    gui->Frame();
    // Holding the first texture lets the later comparison prove that it is the same object and not
    // a fresh load.
    Texture2DPtr first = promo->TextureLoaded;
    ASSERT_TRUE(first);
    promo->ImageUrl = "https://example.com/promo.png";  // no network here
    // Called directly, so the failed load meets a manager that already has a texture.
    promo->LoadImage();
    gui->Frame();
    EXPECT_EQ(promo->TextureLoaded, first);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no network"));
}

TEST_F(PromotionManagerTest, WithoutAClickLinkNothingDownloadsOrShows) {
    promo->SetupCrossPromotion("", WriteImage(), {200, 100}, CrossPromotionPosition::TopLeft);
    promo->ShowPromotion();
    gui->Frame();
    gui->Frame();
    EXPECT_FALSE(promo->TextureLoaded);
    EXPECT_FALSE(Claimed({50, 50}));
}

TEST_F(PromotionManagerTest, ALinkOfAnotherKindIsRefusedWithAWarning) {
    ExpectLog(LogLevel::Warning, "Link not opened");
    // Sets the field and calls the handler directly, so the refusal is shown at the moment of the
    // click, with no image or visible button involved.
    promo->CrossPromotionUrl = "file:///etc/passwd";
    promo->OnButtonClick();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Link not opened"));
    EXPECT_FALSE(log->Contains(LogLevel::Info, "Open link"));
}

}  // namespace
}  // namespace rd
