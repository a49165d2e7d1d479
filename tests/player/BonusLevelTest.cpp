/*
 * Plays a bonus level from start to win and checks its money, movement and input, then tests door
 * arithmetic and the wheel arrow on their own. PlayBonus builds the track in game data, starts the
 * game and keeps pointers to the controller and the bonus character. Tests then run frames and
 * read either live objects or the event trace, where doors and wins are recorded. Door arithmetic
 * needs no engine, so it runs on a bare DoorBonus.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/EnumText.h"
#include "level/DoorBonus.h"
#include "level/Tag.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/PointerSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "player/ArrowWheelBonus.h"
#include "player/ItemWheelBonus.h"
#include "player/PlayerBonusLevel.h"
#include "player/PlayerFixture.h"
#include "player/SpringMattress.h"
#include "support/ParamName.h"

namespace rd {
namespace {

/// Level 0 turned into a bonus track with one door per row straight ahead.
class BonusLevelTest : public test::PlayerFixture {
protected:
    // The drag test's hooks refer to its local variables, which are gone by now, so they are
    // cleared before the fixture's own teardown runs.
    void TearDown() override {
        PointerSource::hooks = {};
        PlayerFixture::TearDown();
    }
    // Call once at the start of a test: `game` and `bonus` are set only here. An empty list gives
    // a track with no doors, for tests that look at movement alone.
    void PlayBonus(std::vector<std::pair<TypeBonus, int32_t>> doors) {
        GameData data = DefaultData();
        LevelSceneData level;
        level.name = "TestBonus";
        // A box 1 deep centred on z 50, so its near face is at 49.5.
        level.primitives.push_back({"Finish",
                                    PrimitiveShape::Box,
                                    {0, 6, 50},
                                    {0, 0, 0},
                                    {14, 12, 1},
                                    "Invisible",
                                    0,
                                    Tag::FinishEnteredTrigger,
                                    true,
                                    true});
        // Doors stand at z 10, 20, 30 and so on. Four fit before the finish; a fifth would land at
        // z 50, inside it.
        for (size_t i = 0; i < doors.size(); ++i)
            level.doors.push_back({"Door_" + std::to_string(i),
                                   {0, 7.5f, 10.0f * float(i + 1)},
                                   {6, 10, 0.5f},
                                   doors[i].first,
                                   doors[i].second});
        level.mattress = MattressData{{0, 0.25f, 0}, {4, 0.5f, 4}};
        data.levelScenes[level.name] = level;
        data.levelSceneOrder.push_back(level.name);
        // Replaces the first level of the first group, the one StartGame is expected to open, and
        // must happen before the data is moved into StartUp.
        data.levelGroups[0].levels[0] = {TypeLevel::Bonus, level.name};
        StartUp(std::move(data));
        GameMaster::I()->StartGame();
        game = GamePlayController::I();
        bonus = game->_playerBonusLevel.get();
    }
    // Collected money after each door, in the order the doors were passed, as the trace recorded
    // it.
    std::vector<int> DoorMoney() {
        std::vector<int> out;
        for (const auto& line : Trace())
            if (line["ev"] == "door") out.push_back(line["money_collect"]);
        return out;
    }
    bool Won() const { return GameMaster::I()->TypeStateGame() == TypeStateGame::GameWin; }

    PlayerBonusLevel* bonus = nullptr;
};

TEST_F(BonusLevelTest, DoorsInSequenceWorkOnTheCollectedMoneyAndTheFinishWinsAtOnce) {
    // Starting from 0: plus 30 is 30, times 3 is 90, minus 20 is 70, halved is 35.
    PlayBonus(
        {{TypeBonus::Add, 30}, {TypeBonus::Multiple, 3}, {TypeBonus::Subtract, 20}, {TypeBonus::Divide, 2}});
    // Refreshed at each check, so it ends as the position at the check that saw the win. The
    // expected 49.2 is 50 less half the finish (0.5) and half the trigger (0.3).
    float finishZ = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            finishZ = bonus->transform().position().z;
            return Won();
        },
        20.0f));
    EXPECT_EQ(DoorMoney(), (std::vector<int>{30, 90, 70, 35}));
    EXPECT_EQ(game->MoneyCollect(), 35);
    // The trigger box (0.6 deep) meets the finish (1 deep at z 50) and the win follows in that step.
    EXPECT_GT(finishZ, 49.2f - 0.2f);
    EXPECT_LT(finishZ, 49.2f + 0.2f);
    EXPECT_FALSE(bonus->_isActive);
    for (DoorBonus* door : FindObjectOfType<GameLevel>()->GetComponentsInChildren<DoorBonus>(true))
        EXPECT_FALSE(door->gameObject().activeSelf()) << "each door is collected once, then hidden";
    // Counts the events instead of stopping at the first, so a finish contact that won twice would
    // fail.
    int wins = 0;
    for (const auto& line : Trace())
        if (line["ev"] == "win") {
            ++wins;
            EXPECT_TRUE(line["bonus"].get<bool>());
        }
    EXPECT_EQ(wins, 1);
}

TEST_F(BonusLevelTest, TheCharacterRisesToItsThresholdThenKeepsItsHeightWhileTheRootTravelsWithIt) {
    PlayBonus({});
    RunFrames(1);
    EXPECT_EQ(FindObjectOfType<SpringMattress>()->_animator->currentStateName(), "Jump")
        << "Play bounces the mattress";
    RagdollControl* rag = bonus->_ragdollControl.get();
    Vector3 rootLocal = rag->RootIK()->localPosition();
    Vector3 skull = rag->RootIK()->Find("Ribs/Skull")->localPosition();
    // Long enough to finish the climb. The height may pass the threshold by less than 1/30 s of
    // climbing, which is two frames.
    RunFor(3.0f);
    float y = bonus->transform().position().y;
    EXPECT_GT(y, bonus->_thresoldMoveUp);
    EXPECT_LT(y, bonus->_thresoldMoveUp + bonus->_speedMoveUp / 30.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(bonus->transform().position().y, y);
    // Four seconds have passed in all, three of them during and after the climb and one at
    // constant height; forward speed is the same throughout.
    EXPECT_NEAR(bonus->transform().position().z, bonus->_speedMoveVer * 4.0f, 0.5f);
    EXPECT_LT(glm::distance(rag->RootIK()->localPosition(), rootLocal), 1e-3f)
        << "the hips are frozen to the carrier";
    // Adds the skull's shift to the tilt of the hips' up axis, so movement in either one is enough
    // to show that the body is not rigid.
    EXPECT_GT(glm::distance(rag->RootIK()->Find("Ribs/Skull")->localPosition(), skull) +
                  glm::length(rag->RootIK()->localRotation() * Vector3(0, 1, 0) - Vector3(0, 1, 0)),
              1e-3f)
        << "the body flails about the hips";
}

TEST_F(BonusLevelTest, ADragKeepsTheCharacterDriftingAfterReleaseUntilTheClamp) {
    PlayBonus({});
    bool down = false, held = false;
    Vector2 pointer(500, 600);
    // The hooks answer, in order, whether the pointer went down this frame, whether it is held and
    // where it is. They capture by reference, so changing the locals below drives the input.
    PointerSource::hooks = {[&] { return down; }, [&] { return held; }, [&] { return pointer; }};
    down = held = true;
    // The press gets a frame of its own, so the 20 px move that follows is measured from a known
    // start point.
    RunFrames(1);
    down = false;
    pointer.x += 20;  // 20 px in one held frame
    RunFrames(1);
    held = false;
    float x0 = bonus->transform().position().x;
    RunFor(0.5f);
    // No finger is down any more, yet the last drag of 20 px still acts as a speed: 20 times
    // _speedMoveHor per second, over half a second.
    EXPECT_NEAR(bonus->transform().position().x - x0, 20 * bonus->_speedMoveHor * 0.5f, 0.05f);
    RunFor(5.0f);
    // A drag to the right ends on the upper limit, stored in the y of _clampX, and stays exactly
    // there.
    EXPECT_FLOAT_EQ(bonus->transform().position().x, bonus->_clampX.y);
}

struct DoorCase {
    TypeBonus type;
    int32_t value, money, result;
    const char* label;
};

class DoorArithmetic : public ::testing::TestWithParam<DoorCase> {};

TEST_P(DoorArithmetic, ProcessValueNeverGoesBelowZeroNorOverflows) {
    const DoorCase& c = GetParam();
    DoorBonus door;
    door._typeBonus = c.type;
    door._value = c.value;
    EXPECT_EQ(door.ProcessValue(c.money), c.result);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Division drops the fraction, so 75 / 2 gives 37, and dividing by 0 gives 0. 20 − 30 stops at 0.
// Four times half the maximum and kMax − 5 + 10 both stop at the maximum. An unknown type such as
// 7 leaves the money at 40.
INSTANTIATE_TEST_SUITE_P(
    Doors, DoorArithmetic,
    ::testing::Values(
        DoorCase{TypeBonus::Multiple, 3, 50, 150, "x3"}, DoorCase{TypeBonus::Divide, 2, 75, 37, "÷2"},
        DoorCase{TypeBonus::Divide, 4, 7, 1, "÷4"}, DoorCase{TypeBonus::Divide, 0, 75, 0, "÷0"},
        DoorCase{TypeBonus::Subtract, 30, 20, 0, "-30"}, DoorCase{TypeBonus::Add, 30, 0, 30, "+30"},
        DoorCase{TypeBonus::Multiple, 3, 0, 0, "x3"}, DoorCase{TypeBonus::Multiple, 4, kMax / 2, kMax, "x4"},
        DoorCase{TypeBonus::Add, 10, kMax - 5, kMax, "+10"}, DoorCase{TypeBonus(7), 3, 40, 40, ""}),
    [](const auto& info) {
        // The name joins type, value and money because type and value alone repeat: times 3 occurs
        // on 50 and on 0, and test names must be unique.
        return test::ParamName(NameOrNumber(info.param.type)) + "_" + test::NumberName(info.param.value) +
               "_On" + test::NumberName(info.param.money);
    });

TEST_F(BonusLevelTest, TheArrowReadsOneUntilATaggedSectorPassesUnderIt) {
    PlayBonus({});
    GameObject* arrowGo = GameObject::Create("Arrow");
    arrowGo->transform().SetPosition({100, 0, 0});
    auto* trigger = arrowGo->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.1f);
    trigger->SetIsTrigger(true);
    auto* arrow = arrowGo->AddComponent<ArrowWheelBonus>();
    // Builds a sector with a 2D box and a value; the tag is the only thing that sets a counted
    // sector apart from an ignored one.
    auto sector = [](const char* tag, int32_t value, float x) {
        GameObject* go = GameObject::Create("Sector");
        go->SetTag(tag);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        go->AddComponent<ItemWheelBonus>()->_value = value;
        return go;
    };
    // Both sectors wait at x 110 and 120, well clear of the arrow at x 100, so the first reading
    // is the arrow's default of 1.
    GameObject* plain = sector("Untagged", 9, 110);
    GameObject* five = sector(Tag::WheelBonusItem, 5, 120);
    RunFrames(2);
    EXPECT_EQ(arrow->CurrentValue(), 1);
    plain->transform().SetPosition({100, 0, 0});
    RunFrames(3);
    EXPECT_EQ(arrow->CurrentValue(), 1) << "an untagged sector does not count";
    // The untagged sector is still under the arrow, so the reading must come from the tagged one
    // although both overlap it.
    five->transform().SetPosition({100, 0, 0});
    RunFrames(3);
    EXPECT_EQ(arrow->CurrentValue(), 5);
}

}  // namespace
}  // namespace rd
