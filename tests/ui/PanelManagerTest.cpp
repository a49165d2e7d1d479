/*
 * Checks the panel manager on its own, over small panels made by hand instead of the game's
 * screens. AddPanel builds panels under the canvas while the build opened in SetUp is still
 * running, and MakeManager ends that build and adds the manager, so panels have to be added first.
 * The tests then follow requests to show and hide through to their callbacks, whose timing comes
 * from the durations given to the parts. The last group checks that a panel's builder runs once,
 * at the first use that needs its widgets.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"
#include "ui/UIScale.h"

namespace rd {
namespace {

// Empty on purpose of the tests: the manager registers panels by class, and the class name serves
// as the panel's name.
class PanelA : public PanelBase {};
class PanelB : public PanelBase {};

/// A manager over hand-made panels; each panel gets scale parts with the given show durations.
class PanelManagerTest : public test::EngineFixture {
protected:
    // Makes a panel with one child per show duration: {0.3f, 0.7f} gives Part0 and Part1, which
    // take 0.3 s and 0.7 s to show. An empty list gives a panel with nothing to animate.
    template <class P>
    P* AddPanel(std::vector<float> showDurations = {}, float hideDuration = 0.25f) {
        GameObject* go = GameObject::Create<RectTransform>(ClassNameOf<P>(), &root->transform());
        P* panel = go->AddComponent<P>();
        for (size_t i = 0; i < showDurations.size(); ++i) {
            GameObject* part =
                GameObject::Create<RectTransform>("Part" + std::to_string(i), &go->transform());
            auto* scale = part->AddComponent<UIScale>();
            scale->_durationShow = showDurations[i];
            scale->_durationHide = hideDuration;
            // The panel waits for the parts in this list, so a child that is not entered here
            // would not delay the callback.
            panel->m_elementAnims.push_back(scale);
        }
        // Panels start switched off, so that the first Show is what brings them up.
        go->SetActive(false);
        return panel;
    }
    // The manager is handed no panels and finds them itself, which is why it is added after them.
    // Each test has to call this, as it also ends the build begun in SetUp.
    UIManager* MakeManager() {
        engine->EndBuild();
        return root->AddComponent<UIManager>();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine->BeginBuild();
        root = GameObject::Create<RectTransform>("Canvas");
    }
    GameObject* root = nullptr;
};

TEST_F(PanelManagerTest, RegistersEachPanelClassOnceAndWarnsAboutADuplicate) {
    // The spacing is part of the text compared, here and in the next test.
    ExpectLog(LogLevel::Warning, "PanelAhas been register !");
    AddPanel<PanelA>();
    AddPanel<PanelA>();
    AddPanel<PanelB>();
    UIManager* ui = MakeManager();
    // Three panels of two classes leave two entries, and the first PanelA stays the registered
    // one.
    EXPECT_EQ(ui->_mapper.size(), 2u);
    EXPECT_EQ(log->Count(LogLevel::Warning, "PanelAhas been register !"), 1);
    EXPECT_EQ(ui->GetPanel<PanelA>(), ui->_panelBases[0]);
}

TEST_F(PanelManagerTest, ShowAndHideOfAnUnknownPanelWarnAndNeverCallBack) {
    ExpectLog(LogLevel::Warning, "PanelHome not register");
    ExpectLog(LogLevel::Warning, "PanelHomenot register");
    ExpectLog(LogLevel::Error, "GetPanel: PanelInGame is not registered");
    // No panel was added, so both requests meet an empty manager. The frames run later give a late
    // callback the chance to show up.
    UIManager* ui = MakeManager();
    bool called = false;
    ui->Show<PanelHome>([&] { called = true; });
    ui->Hide<PanelHome>([&] { called = true; });
    RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(log->Count(LogLevel::Warning, "PanelHome not register"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "PanelHomenot register"), 1);
    EXPECT_EQ(ui->GetPanel<PanelInGame>(), nullptr);
}

TEST_F(PanelManagerTest, TheCallbackFiresWhenTheSlowestPartIsDone) {
    PanelA* panel = AddPanel<PanelA>({0.3f, 0.7f});
    UIManager* ui = MakeManager();
    double start = Time::timeAsDouble();
    // A negative time stands for "not called yet", since the clock never gives one.
    double calledAt = -1;
    ui->Show<PanelA>([&] { calledAt = Time::timeAsDouble(); });
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // Past the 0.3 s part but short of the 0.7 s one, so a callback tied to the first part to
    // finish would be caught.
    RunFor(0.65f);
    EXPECT_LT(calledAt, 0) << "not before the 0.7 s part";
    ASSERT_TRUE(RunUntil([&] { return calledAt >= 0; }, 1.0f));
    // The callback can only come on a frame, so it may be off by one frame of 1/60 s, plus a
    // little for rounding.
    EXPECT_NEAR(calledAt - start, 0.7, 1.0 / 60 + 1e-6);
}

TEST_F(PanelManagerTest, APanelWithoutPartsCallsBackAtTheNextTweenUpdate) {
    AddPanel<PanelA>();
    UIManager* ui = MakeManager();
    int calls = 0;
    ui->Show<PanelA>([&] { ++calls; });
    // Callers can rely on this even when there is nothing to animate: code after Show runs before
    // the callback.
    EXPECT_EQ(calls, 0) << "never inside the request";
    RunFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(PanelManagerTest, HideDeactivatesThePanelAfterItsPartsAndStillCallsBackWhenAlreadyHidden) {
    PanelA* panel = AddPanel<PanelA>({0.5f}, 0.25f);
    UIManager* ui = MakeManager();
    ui->Show<PanelA>();
    RunFor(0.6f);
    bool hidden = false;
    ui->Hide<PanelA>([&] { hidden = true; });
    // The part takes 0.25 s to hide: after 0.2 s the panel must still be on, after 0.3 s it must
    // be off.
    RunFor(0.2f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    bool again = false;
    // Unlike a request for an unknown panel, hiding a hidden one does call back, so a caller that
    // waits for the callback goes on.
    ui->Hide<PanelA>([&] { again = true; });
    RunFor(0.3f);
    EXPECT_TRUE(again);
}

TEST_F(PanelManagerTest, ShowingAShownPanelRestartsItsPartsFromTheHiddenValue) {
    PanelA* panel = AddPanel<PanelA>({0.5f});
    UIManager* ui = MakeManager();
    Transform& part = panel->transform().GetChild(0)->gameObject().transform();
    ui->Show<PanelA>();
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(part.localScale().x, 1.0f);
    ui->Show<PanelA>();
    // Checked with no frame in between: Show itself puts the scale back to 0.
    EXPECT_FLOAT_EQ(part.localScale().x, 0.0f);
}

/// Records its Awake, to tell when the widgets a builder made come alive.
class Widget : public Behaviour {
public:
    void Awake() override { awake = true; }
    bool awake = false;
};

// One way of touching a panel. The use is a plain function pointer, so the cases cannot capture
// anything and get the manager and the panel as arguments; builds says whether that use alone must
// run the builder.
struct LazyCase {
    const char* name;
    void (*use)(UIManager&, PanelA&);
    bool builds;
};

class LazyPanelTest : public PanelManagerTest, public ::testing::WithParamInterface<LazyCase> {};

TEST_P(LazyPanelTest, TheBuilderRunsOnceAtTheFirstUseThatNeedsTheWidgets) {
    PanelA* panel = AddPanel<PanelA>({0.2f});
    int builds = 0;
    Widget* widget = nullptr;
    UIManager* ui = MakeManager();
    // Set after the manager exists and before the first use. It captures locals by reference, so
    // it must run within this test.
    panel->SetBuilder([&] {
        ++builds;
        ui->GetPanel<PanelA>();  // asking again from inside builds nothing more
        widget = GameObject::Create<RectTransform>("Widget", &panel->transform())->AddComponent<Widget>();
    });
    EXPECT_FALSE(panel->built());
    GetParam().use(*ui, *panel);
    EXPECT_EQ(builds, GetParam().builds ? 1 : 0);
    EXPECT_EQ(panel->built(), GetParam().builds);
    RunFor(0.3f);
    // In the cases that have not built yet, the first Show builds and the second must not; in the
    // others neither may. The total is 1 either way.
    ui->Show<PanelA>();
    ui->Show<PanelA>();
    RunFor(0.3f);
    EXPECT_EQ(builds, 1);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->awake) << "made before the panel shows, alive once it does";
}

// The four uses that put the panel on show or hand it out by type must build it, even when it is
// switched on without the manager. Hiding it, asking whether it is shown and finding it by name
// must not.
INSTANTIATE_TEST_SUITE_P(
    Uses, LazyPanelTest,
    ::testing::Values(
        LazyCase{"Show", [](UIManager& ui, PanelA&) { ui.Show<PanelA>(); }, true},
        LazyCase{"ShowByName", [](UIManager& ui, PanelA&) { ui.ShowByName("PanelA"); }, true},
        LazyCase{"GetPanel", [](UIManager& ui, PanelA&) { ui.GetPanel<PanelA>(); }, true},
        LazyCase{"SwitchedOnDirectly", [](UIManager&, PanelA& p) { p.gameObject().SetActive(true); }, true},
        LazyCase{"Hide", [](UIManager& ui, PanelA&) { ui.Hide<PanelA>(); }, false},
        LazyCase{"Shown", [](UIManager& ui, PanelA&) { EXPECT_EQ(ui.Shown<PanelA>(), nullptr); }, false},
        LazyCase{"PanelByName", [](UIManager& ui, PanelA&) { ui.PanelByName("PanelA"); }, false}),
    [](const ::testing::TestParamInfo<LazyCase>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
