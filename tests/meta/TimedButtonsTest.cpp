// Day-count and clock buttons on hand-built objects, with the wall clock pinned.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/ButtonClockCount.h"
#include "meta/ButtonDayCount.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

// Shows buttons on hand-built objects to check two limits: a number of uses per day, and a lock
// that lasts for hours after a tap. Both kinds keep their state in `PlayerPrefs` under keys that
// end in the object's name, and bring their label and `Button` up to date when the object becomes
// active. A test therefore pins the clock and any stored values first, then activates the button,
// and later moves the clock and shows it again.
class TimedButtonsTest : public test::EngineFixture {
protected:
    /// An inactive button object called `name` with a day counter of `perDay` uses.
    ButtonDayCount* DayButton(const std::string& name, int perDay) {
        GameObject* go = GameObject::Create<RectTransform>(name);
        // Kept inactive while it is put together, so the counter does not read its settings before
        // `_numberPerDay` and `_tmpCount` are set. The caller activates it.
        go->SetActive(false);
        go->AddComponent<Button>();
        auto* counter = go->AddComponent<ButtonDayCount>();
        counter->_numberPerDay = perDay;
        counter->_tmpCount =
            GameObject::Create<RectTransform>("Left", &go->transform())->AddComponent<Text>();
        return counter;
    }
    ButtonClockCount* ClockButton(const std::string& name) {
        GameObject* go = GameObject::Create<RectTransform>(name);
        go->SetActive(false);
        go->AddComponent<Button>();
        auto* clock = go->AddComponent<ButtonClockCount>();
        // The countdown text sits on the board object itself, so hiding the board hides the text
        // with it. No lock length is set here, so the tests run with the component's own four
        // hours.
        clock->_clockBoard = GameObject::Create<RectTransform>("Board", &go->transform());
        clock->_tmpClock = clock->_clockBoard->AddComponent<Text>();
        return clock;
    }
    // Switching off and on makes the button read the clock and its stored state again, as when its
    // panel is reopened.
    static void Reshow(Component* c) {
        c->gameObject().SetActive(false);
        c->gameObject().SetActive(true);
    }
    static std::string Left(ButtonDayCount* b) { return b->_tmpCount->text(); }
    static bool Tappable(Component* c) { return c->GetComponent<Button>()->interactable(); }
};

TEST_F(TimedButtonsTest, ThreeUsesADayCountDownToZeroStayUsedUpThatDayAndComeBackTheNext) {
    Clock::SetOverride(Clock::Make(2026, 3, 12, 9, 0));
    ButtonDayCount* b = DayButton("VideoSpin", 3);
    b->gameObject().SetActive(true);
    EXPECT_EQ(Left(b), "3 left");
    EXPECT_TRUE(Tappable(b));
    // Tappable is checked before each use, so the button must stay open through the third and lock
    // only once the count is 0.
    for (const char* expected : {"2 left", "1 left", "0 left"}) {
        EXPECT_TRUE(Tappable(b));
        b->ClickMe();
        EXPECT_EQ(Left(b), expected);
    }
    EXPECT_FALSE(Tappable(b));

    // Fourteen hours later but still the same day, so showing the button again must not refill it.
    Clock::SetOverride(Clock::Make(2026, 3, 12, 23, 59));
    Reshow(b);
    EXPECT_EQ(Left(b), "0 left");
    EXPECT_FALSE(Tappable(b));

    // Two minutes after the last showing, and only about fifteen hours after the uses: the change
    // of day refills the count, not a full 24 hours.
    Clock::SetOverride(Clock::Make(2026, 3, 13, 0, 1));
    Reshow(b);
    EXPECT_EQ(Left(b), "3 left");
    EXPECT_TRUE(Tappable(b));
}

// One stored state and the moment the button is shown. An empty optional leaves its key unwritten,
// which differs from a stored count of 0.
struct DayCase {
    const char* name;
    std::optional<std::string> lastShown;  ///< "ButtonDayTime" + name
    std::optional<int> storedCount;        ///< "ButtonDayCount" + name
    DateTime now;
    const char* expected;
    bool tappable;
    bool warns;
};

class DayCountTest : public TimedButtonsTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayCountTest, ShowingTheButtonReadsTheStoredDay) {
    const DayCase& c = GetParam();
    if (c.lastShown) PlayerPrefs::SetString("ButtonDayTimeVideoSpin", *c.lastShown);
    if (c.storedCount) PlayerPrefs::SetInt("ButtonDayCountVideoSpin", *c.storedCount);
    Clock::SetOverride(c.now);
    ButtonDayCount* b = DayButton("VideoSpin", 3);
    b->gameObject().SetActive(true);
    EXPECT_EQ(Left(b), c.expected);
    EXPECT_EQ(Tappable(b), c.tappable);
    // Counts the warnings exactly, so an ordinary case must log none and an unreadable date must
    // log one.
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), c.warns ? 1 : 0);
    // Whatever was stored, the showing is recorded as today.
    EXPECT_EQ(PlayerPrefs::GetString("ButtonDayTimeVideoSpin"), Clock::Format(c.now));
}

// The allowance is 3 in each case. The "5 left" is what the button shows when the stored day is
// today but no count was stored. A date in another format cannot be read, so it starts a new day
// with the full 3 and a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayCountTest,
    ::testing::Values(DayCase{"FirstEverShowing", std::nullopt, std::nullopt, Clock::Make(2026, 3, 12, 9),
                              "3 left", true, false},
                      DayCase{"MissingCountTodayYieldsFive", "2026-03-12 08:00:00", std::nullopt,
                              Clock::Make(2026, 3, 12, 9), "5 left", true, false},
                      DayCase{"SameDayKeepsTheCount", "2026-03-12 08:00:00", 1, Clock::Make(2026, 3, 12, 9),
                              "1 left", true, false},
                      DayCase{"SameDayUsedUp", "2026-03-12 08:00:00", 0, Clock::Make(2026, 3, 12, 9),
                              "0 left", false, false},
                      DayCase{"NextDayGrantsANewAllowance", "2026-03-12 08:00:00", 0,
                              Clock::Make(2026, 3, 13, 9), "3 left", true, false},
                      DayCase{"SameDayNumberOfALaterMonthKeepsTheCount", "2026-03-12 08:00:00", 0,
                              Clock::Make(2026, 4, 12, 9), "0 left", false, false},
                      DayCase{"UnreadableDayStartsANewDay", "12/03/2026 8:00", 0, Clock::Make(2026, 3, 12, 9),
                              "3 left", true, true}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(TimedButtonsTest, ButtonsOnDifferentlyNamedObjectsCountApart) {
    Clock::SetOverride(Clock::Make(2026, 3, 12, 9, 0));
    ButtonDayCount* a = DayButton("SpinA", 3);
    ButtonDayCount* b = DayButton("SpinB", 3);
    a->gameObject().SetActive(true);
    b->gameObject().SetActive(true);
    a->ClickMe();
    a->ClickMe();
    // Shown again so that both labels come from the stored counts. Two uses of the first leave 3 -
    // 2 = 1, and a shared key would have lowered the second as well.
    Reshow(a);
    Reshow(b);
    EXPECT_EQ(Left(a), "1 left");
    EXPECT_EQ(Left(b), "3 left");
}

struct ClockCase {
    const char* name;
    DateTime shownAt;
    bool locked;
    const char* text;  ///< the countdown while locked
};

class ClockCountTest : public TimedButtonsTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCountTest, AButtonTappedAtTenWithFourHoursShowsTheTimeLeftUntilTwo) {
    const ClockCase& c = GetParam();
    Clock::SetOverride(Clock::Make(2026, 3, 12, 10, 0, 0));
    ButtonClockCount* b = ClockButton("Gift");
    b->gameObject().SetActive(true);
    EXPECT_TRUE(Tappable(b));
    EXPECT_FALSE(b->_clockBoard->activeSelf());
    b->ClickMe();
    EXPECT_FALSE(Tappable(b));
    // The end of the lock is stored as a point in time, 10:00 plus four hours, so the time left
    // can be worked out from the clock at any later showing.
    EXPECT_EQ(PlayerPrefs::GetString("ButtonClockCountGift"), "2026-03-12 14:00:00");

    Clock::SetOverride(c.shownAt);
    Reshow(b);
    EXPECT_EQ(Tappable(b), !c.locked);
    EXPECT_EQ(b->_clockBoard->activeSelf(), c.locked);
    if (c.locked) {
        EXPECT_EQ(b->_tmpClock->text(), c.text);
    }
}

// Minutes are rounded down: at 10:00:30 there are 3 h 59 min 30 s left, shown as "3h59m", and at
// 13:30:30 there are 29 min 30 s left, shown as "0h29m". The text of the last case is not
// compared, because the board is hidden by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockCountTest,
    ::testing::Values(ClockCase{"HalfAMinuteLater", Clock::Make(2026, 3, 12, 10, 0, 30), true, "3h59m"},
                      ClockCase{"AtHalfPastOneAndAHalfMinute", Clock::Make(2026, 3, 12, 13, 30, 30), true,
                                "0h29m"},
                      ClockCase{"AfterTheEnd", Clock::Make(2026, 3, 12, 14, 1, 0), false, ""}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(TimedButtonsTest, AClockButtonWithAnUnreadableLockEndIsUsableAndWarns) {
    PlayerPrefs::SetString("ButtonClockCountGift", "tomorrow");
    ButtonClockCount* b = ClockButton("Gift");
    // Starts the button locked, so finding it tappable afterwards proves that the showing unlocked
    // it and did not just leave it alone.
    b->GetComponent<Button>()->SetInteractable(false);
    b->gameObject().SetActive(true);
    EXPECT_TRUE(Tappable(b));
    EXPECT_FALSE(b->_clockBoard->activeSelf());
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace rd
