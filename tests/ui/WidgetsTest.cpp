// The home and HUD widgets, the widget animations and their edge cases, on small hand-built
// trees (the engine fixture with tweens on the simulated clock).
#include <gtest/gtest.h>

#include "base/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/AlignIconByText.h"
#include "ui/AutoMoveUI.h"
#include "ui/PanelInGame.h"
#include "ui/SpinningUI.h"
#include "ui/UIBoneStatus.h"
#include "ui/UILoadingBar.h"
#include "ui/UIMoneyBoard.h"
#include "ui/UIProgressBar.h"
#include "ui/UIScaleButton.h"
#include "ui/UIShakeButton.h"

namespace rd {
namespace {

class WidgetsTest : public test::EngineFixture {
protected:
    // Makes an object whose transform is a RectTransform, which RT() and the anchored positions
    // below rely on. Without a parent it is a root.
    static GameObject* Rect(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create<RectTransform>(name, parent);
    }
    static RectTransform* RT(GameObject* go) { return go->rectTransform<RectTransform>(); }
};

TEST_F(WidgetsTest, HalfwayProgressPutsTheMarkerMidRangeAndFillsHalfTheMeter) {
    GameObject* go = Rect("Bar");
    auto* bar = go->AddComponent<UIProgressBar>();
    bar->_fill = Rect("Fill", &go->transform())->AddComponent<Image>();
    GameObject* arrow = Rect("Arrow", &go->transform());
    // Both coordinates start off their expected values: y must be overwritten by the progress,
    // while x must survive it. With the range -300 to 300, progress 0.5 gives y = -300 + 0.5 * 600
    // = 0.
    RT(arrow)->SetAnchoredPosition({-70, 123});
    bar->_arrow = RT(arrow);
    bar->_arrowRange = {-300, 300};
    bar->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->_fill->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(RT(arrow)->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(RT(arrow)->anchoredPosition().x, -70.0f);
    bar->UpdateWarningColorFill();
    EXPECT_EQ(bar->_fill->color(), bar->_warningColor);
}

TEST_F(WidgetsTest, BonesLightTheirSkeletonPartAndOutOfRangeValuesDoNothing) {
    GameObject* go = Rect("Bones");
    auto* status = go->AddComponent<UIBoneStatus>();
    Ref<GameObject>* parts[] = {&status->_skullBreak, &status->_pevisBreak, &status->_handBreak,
                                &status->_hipBreak, &status->_legBreak};
    // The parts start hidden, so one that is active later was lit by BoneBreak and by nothing
    // else.
    for (Ref<GameObject>* p : parts) {
        *p = Rect("Part", &go->transform());
        (*p)->SetActive(false);
    }
    // The bones run from 0 to 10, so 11 and -1 are the nearest values outside on either side. Both
    // must be ignored without lighting a part.
    status->BoneBreak(TypeBone(11));
    status->BoneBreak(TypeBone(-1));
    for (Ref<GameObject>* p : parts) EXPECT_FALSE((*p)->activeSelf());
    // Several bones share a part, and the part's name need not match the bone's: Ribs lights
    // _hipBreak, and Leg_Right_2 lights the single _legBreak.
    status->BoneBreak(TypeBone::Ribs);
    EXPECT_TRUE(status->_hipBreak->activeSelf());
    EXPECT_FALSE(status->_pevisBreak->activeSelf());
    status->BoneBreak(TypeBone::Leg_Right_2);
    EXPECT_TRUE(status->_legBreak->activeSelf());
}

class PraiseTest : public WidgetsTest {
protected:
    // Builds just the label the praise needs. It starts hidden, so shown() turning true proves
    // that ShowTextStatusBreak activated it.
    void SetUp() override {
        WidgetsTest::SetUp();
        GameObject* go = Rect("InGame");
        panel = go->AddComponent<PanelInGame>();
        panel->_tmpStatusBreak = Rect("Praise", &go->transform())->AddComponent<Text>();
        panel->_tmpStatusBreak->gameObject().SetActive(false);
    }
    Transform& label() { return panel->_tmpStatusBreak->transform(); }
    bool shown() { return panel->_tmpStatusBreak->gameObject().activeSelf(); }
    PanelInGame* panel = nullptr;
};

TEST_F(PraiseTest, ThePraiseGrowsInAQuarterSecondStaysAndIsGoneAtTwoAndAQuarter) {
    panel->ShowTextStatusBreak("GOOD! +50");
    EXPECT_EQ(panel->_tmpStatusBreak->text(), "GOOD! +50");
    EXPECT_TRUE(shown());
    // The scale must be zero before a frame has run, or the label would flash at full size ahead
    // of its growth.
    EXPECT_EQ(label().localScale(), Vector3(0.0f));
    // The checks sit just either side of the steps: 0.26 s is past the quarter-second growth, at
    // 1.76 s the shrink is already under way, and 2.21 s and 2.27 s bracket the end at 2.25 s.
    RunFor(0.26f);
    EXPECT_FLOAT_EQ(label().localScale().x, 1.0f);
    RunFor(1.5f);  // 1.76 s
    EXPECT_TRUE(shown());
    EXPECT_LT(label().localScale().x, 1.0f);
    RunFor(0.45f);  // 2.21 s
    EXPECT_TRUE(shown());
    RunFor(0.06f);  // 2.27 s
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(label().localScale().x, 0.0f);
}

TEST_F(PraiseTest, AnEarlierPraiseStillHidesTheLabelAtItsOwnTimeWhenANewerOneShows) {
    panel->ShowTextStatusBreak("GOOD! +50");
    RunFor(1.0f);
    // The second praise starts at 1.0 s and alone would last until 3.25 s. The first one's
    // sequence is not cancelled, so it hides the shared label at 2.25 s, although the text is by
    // then the newer one.
    panel->ShowTextStatusBreak("EXCELLENT! +125");
    RunFor(1.3f);  // 2.3 s after the first: its shrink has completed
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel->_tmpStatusBreak->text(), "EXCELLENT! +125");
}

TEST_F(WidgetsTest, TheXRayShowsHalfASecondAfterTheRequestEvenWhenHiddenMeanwhile) {
    GameObject* go = Rect("InGame");
    auto* panel = go->AddComponent<PanelInGame>();
    panel->_uiXRay = Rect("XRay", &go->transform());
    panel->_uiXRay->SetActive(false);
    panel->ShowUIXray(0.25f);
    RunFor(0.2f);
    // The hide comes at 0.2 s, while the show is still pending. It does not cancel that show, so
    // the picture is active at 0.55 s, past the half second. Callers that hide the X-ray early
    // must expect it to come back.
    panel->HideUIXRay();
    EXPECT_FALSE(panel->_uiXRay->activeSelf());
    RunFor(0.35f);
    EXPECT_TRUE(panel->_uiXRay->activeSelf());
}

TEST_F(WidgetsTest, ABounceThatStartsMidBounceStillEndsAtTheCoinsRestScale) {
    // No DataManager exists in this tree, so the board's attempt to read the coins logs this
    // error, and the label shows "0".
    ExpectLog(LogLevel::Error, "GameMaster: no DataManager holds the save record");
    GameObject* go = Rect("Money");
    GameObject* coin = Rect("Coin", &go->transform());
    // The object stays inactive while the component is added and its fields are set, so the board
    // is first enabled with its coin and label in place.
    go->SetActive(false);
    auto* board = go->AddComponent<UIMoneyBoard>();
    board->_coinObject = &coin->transform();
    board->_tmp = go->AddComponent<Text>();
    go->SetActive(true);
    EXPECT_EQ(board->_tmp->text(), "0");
    EventManager::ChangeCoin();
    EventManager::ChangeCoin();  // two in one frame: two bounces in step
    RunFor(0.1f);
    EXPECT_GT(coin->transform().localScale().x, 1.0f);
    // The third bounce starts at 0.1 s, when the coin is already larger than 1. Had it taken the
    // current scale as its rest scale, the coin would end too large; the exact comparison with 1
    // rules that out, for the overlapping bounces too.
    EventManager::ChangeCoin();
    RunFor(0.5f);
    EXPECT_EQ(coin->transform().localScale(), Vector3(1.0f));
    // Disabling must end the subscription to the static event, so a later coin change leaves the
    // scale alone.
    go->SetActive(false);
    EventManager::ChangeCoin();  // unsubscribed
    RunFor(0.1f);
    EXPECT_EQ(coin->transform().localScale(), Vector3(1.0f));
}

TEST_F(WidgetsTest, AShakeDisabledMidwayKeepsItsRotationAndANewOneStartsFromThere) {
    GameObject* go = Rect("Milestone");
    go->SetActive(false);
    auto* shake = go->AddComponent<UIShakeButton>();
    shake->_shakingRotation = {0, 0, 20};
    go->SetActive(true);
    RunFor(0.05f);
    // The angle reached is read, not computed, because the test only needs it as a reference: it
    // must hold while the component is disabled, and the next shake must come back to it and not
    // to zero.
    float reached = go->transform().localEulerAngles().z;
    shake->SetEnabled(false);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, reached);
    shake->SetEnabled(true);
    // The shakes take 3 * 0.15 = 0.45 s together, so one second leaves them time to settle.
    RunFor(1.0f);  // 3 shakes of 0.15 s each, over
    EXPECT_NEAR(go->transform().localEulerAngles().z, reached, 1e-3f);
}

TEST_F(WidgetsTest, AutoMoveRestartsFromItsFirstPositionWhenEnabledAgain) {
    GameObject* go = Rect("Hand");
    go->SetActive(false);
    auto* move = go->AddComponent<AutoMoveUI>();
    move->_posFrom = {0, 0, 0};
    move->_posTo = {100, 0, 0};
    move->_timeMove = 1;
    go->SetActive(true);
    RunFor(0.5f);
    // Half of a one-second move over 100 units is 50. The tolerance of 2 allows for one frame of
    // 1/60 s, which moves the hand about 1.7 units.
    EXPECT_NEAR(RT(go)->anchoredPosition().x, 50.0f, 2.0f);
    go->SetActive(false);
    go->SetActive(true);
    // The position is checked before a frame runs: enabling itself must put the hand back at
    // _posFrom, not leave it near 50 until the next update.
    EXPECT_FLOAT_EQ(RT(go)->anchoredPosition().x, 0.0f);
    RunFor(1.5f);  // yoyo: out and half-way back
    EXPECT_NEAR(RT(go)->anchoredPosition().x, 50.0f, 2.0f);
}

TEST_F(WidgetsTest, ThePulseRunsFromTheFirstFrameAndNotAgainAfterADisable) {
    GameObject* go = Rect("Play");
    auto* pulse = go->AddComponent<UIScaleButton>();
    pulse->_valueScale = Vector3(1.2f);
    pulse->_time = 0.5f;
    // One leg takes 0.5 s, so the scale reaches 1.2 at 0.5 s and is back at 1 at 1.0 s.
    RunFor(0.5f);
    EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-3f);
    RunFor(0.5f);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-3f);
    // This stops the pulse halfway up its next leg. Enabling the object again does not restart it,
    // so the scale stays at the held value, whatever that is.
    RunFor(0.25f);
    go->SetActive(false);
    float held = go->transform().localScale().x;
    go->SetActive(true);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, held);
}

TEST_F(WidgetsTest, IconsFollowTheTextLengthInSixteenBitUnits) {
    GameObject* go = Rect("Label");
    auto* align = go->AddComponent<AlignIconByText>();
    align->_tmp = go->AddComponent<Text>();
    GameObject* icon = Rect("Icon", &go->transform());
    // Only x follows the text. The old x of 7 must be replaced, and z must still be 1 after all
    // the cases.
    icon->transform().SetLocalPosition({7, 3, 1});
    align->_icon = &icon->transform();
    align->_offsetStart = 10;
    align->_spaceOneText = 20;
    struct Case {
        const char* text;
        float x;
    };
    // x is _offsetStart plus _spaceOneText for each UTF-16 unit: "1250" gives 10 + 4 * 20 = 90 and
    // the empty text gives 10. "÷2" is three bytes but two units, so 50. The last text is one
    // four-byte UTF-8 character, which takes two units, so 50 again. Counting bytes or whole
    // characters would fail here.
    for (Case c : {Case{"", 10}, Case{"1250", 90}, Case{"÷2", 50}, Case{"\xF0\x9F\x92\xB0", 50}}) {
        align->SetText(c.text);
        EXPECT_EQ(align->_tmp->text(), c.text);
        EXPECT_FLOAT_EQ(RT(icon)->localPosition().x, c.x) << c.text;
    }
    EXPECT_FLOAT_EQ(icon->transform().localPosition().z, 1.0f);
    align->_icon = nullptr;
    align->SetText("abc");  // no icon: the label alone
    EXPECT_EQ(align->_tmp->text(), "abc");
}

TEST_F(WidgetsTest, SpinningTurnsAtItsSpeedAndTheLoadingBarFillsInASecond) {
    GameObject* go = Rect("Wheel");
    auto* spin = go->AddComponent<SpinningUI>();
    spin->rotateSpeed = 200;
    GameObject* barGo = Rect("Bar");
    auto* bar = barGo->AddComponent<UILoadingBar>();
    bar->_fill = barGo->AddComponent<Image>();
    // The bar starts partly filled, so the final check can't pass on an untouched image.
    bar->_fill->SetFillAmount(0.2f);
    RunFrames(1);  // first frame: Start
    // The baseline is taken after the first frame, so what happens at start-up does not enter the
    // measured turn.
    float start = go->transform().localEulerAngles().z;
    // At 60 frames a second, 27 frames are 0.45 s, and 200 degrees a second gives 90.
    RunFrames(27);  // 0.45 s
    EXPECT_NEAR(go->transform().localEulerAngles().z - start, 90.0f, 0.01f);
    Time::SetTimeScale(0.5f);
    // 36 frames are 0.6 s, but at half speed only 0.3 s count: 60 degrees more, 150 in all. A
    // wheel that ignored the time scale would reach 210.
    RunFrames(36);  // 0.3 s of scaled time in twice the frames
    EXPECT_NEAR(go->transform().localEulerAngles().z - start, 150.0f, 0.01f);
    Time::SetTimeScale(1);
    // Even in scaled time more than a second has now passed (0.45 + 0.3 + 0.5 = 1.25 s), so the
    // bar must be full.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(bar->_fill->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace rd
