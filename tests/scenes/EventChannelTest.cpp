/*
 * Checks how raised events travel from channel assets to the listeners subscribed to them, and
 * what the fade and load channels add on the way. The fixture fetches one void channel before each
 * test, and Listener() hooks components to it that write their ids into a shared list, so a test
 * reads the order of the calls from that list. Subscribing follows enabling: a listener joins when
 * it and its object are on and leaves when either goes off. The last test stands apart and follows
 * the one-step memory of the game state.
 */
#include <gtest/gtest.h>

#include "base/BoolEventChannelSO.h"
#include "base/IntEventListener.h"
#include "base/VoidEventListener.h"
#include "platform/core/GameObject.h"
#include "scenes/FadeChannelSO.h"
#include "scenes/GameSceneSO.h"
#include "scenes/GameStateSO.h"
#include "scenes/LoadEventChannelSO.h"
#include "scenes/LoadLevelEventChannelSO.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

using Calls = std::vector<std::string>;

class EventChannelTest : public test::EngineFixture {
protected:
    // Ids in the order the responses ran. It keeps growing over several raises unless a test
    // clears it.
    Calls calls;
    // Read by Listener() when it makes a component, so a test that wants another channel, or none,
    // must set this first.
    VoidEventChannelSO* channel = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        channel = Assets::Get<VoidEventChannelSO>("OnGameEnd");
    }
    /// A listener on `channel` whose response notes its id; made disabled when !enabled.
    VoidEventListener* Listener(const std::string& id, bool enabled = true) {
        GameObject* go = GameObject::Create(id);
        // The object stays inactive until the channel and the enabled flag are set, so the
        // listener first turns on with its channel in place.
        go->SetActive(false);
        auto* l = go->AddComponent<VoidEventListener>();
        l->_channel = channel;
        // The id is copied because the response runs long after this call has returned.
        l->OnEventRaised.AddListener([this, id] { calls.push_back(id); });
        l->SetEnabled(enabled);
        go->SetActive(true);
        return l;
    }
};

TEST_F(EventChannelTest, ListenersAreCalledInTheOrderTheySubscribed) {
    VoidEventListener* a = Listener("a");
    Listener("b");
    // Disabling takes a off the list and leaves b alone there, so enabling it again cannot restore
    // its first place.
    a->SetEnabled(false);
    a->SetEnabled(true);  // now subscribes after b
    channel->RaiseEvent();
    EXPECT_EQ(calls, (Calls{"b", "a"}));
}

TEST_F(EventChannelTest, ARaiseUsesTheListenersSubscribedWhenItBegan) {
    VoidEventListener* first = Listener("first");
    VoidEventListener* disabled = Listener("disabled by first");
    VoidEventListener* enabled = Listener("enabled by first", false);
    // Runs after the response that notes "first", in the middle of the raise. The list has changed
    // by then, but the raise still calls the listener just disabled and passes over the one just
    // enabled; the second raise shows the new list.
    first->OnEventRaised.AddListener([&] {
        disabled->SetEnabled(false);
        enabled->SetEnabled(true);
    });
    channel->RaiseEvent();
    EXPECT_EQ(calls, (Calls{"first", "disabled by first"}));
    calls.clear();
    channel->RaiseEvent();
    EXPECT_EQ(calls, (Calls{"first", "enabled by first"}));
}

TEST_F(EventChannelTest, ListenerStopsListeningWhenItsObjectIsDestroyed) {
    VoidEventListener* a = Listener("a");
    Listener("b");
    Destroy(&a->gameObject());
    // A frame runs before the raise, so the test makes no claim about a raise in the same frame as
    // Destroy.
    RunFrames(1);
    channel->RaiseEvent();
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(EventChannelTest, ListenerWithoutAChannelDoesNothing) {
    // Cleared before Listener() is called, so the component gets a null channel and must get
    // through enabling and disabling with it.
    channel = nullptr;
    VoidEventListener* l = Listener("lonely");
    l->SetEnabled(false);
    l->SetEnabled(true);
    l->Respond();  // its own response list still works when called directly
    EXPECT_EQ(calls, (Calls{"lonely"}));

    // Never given a channel either; the empty log below speaks for both kinds of listener.
    auto* intListener = GameObject::Create("int")->AddComponent<IntEventListener>();
    intListener->SetEnabled(false);
    EXPECT_TRUE(log->records().empty());
}

TEST_F(EventChannelTest, IntListenerForwardsTheValue) {
    auto* intChannel = Assets::Get<IntEventChannelSO>("Score");
    GameObject* go = GameObject::Create("int");
    go->SetActive(false);
    auto* l = go->AddComponent<IntEventListener>();
    l->_channel = intChannel;
    int received = 0;
    l->OnEventRaised.AddListener([&](int v) { received = v; });
    go->SetActive(true);
    intChannel->RaiseEvent(42);
    EXPECT_EQ(received, 42);
    // Switching off the object, not the component, must end delivery too: 7 may not replace the
    // 42.
    go->SetActive(false);
    intChannel->RaiseEvent(7);
    EXPECT_EQ(received, 42);
}

struct FadeCase {
    bool fadeIn;
    Color given;
    Color sent;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FadeCase.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << (c.fadeIn ? "FadeIn" : "FadeOut") << " (" << c.given.r << ", " << c.given.g << ", " << c.given.b
        << ", " << c.given.a << ")";
}

// The fixture already is a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FadeChannelTest : public EventChannelTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeChannelTest, FadeInSendsBlackForTheAllZeroColourAndFadeOutKeepsIt) {
    auto* fade = Assets::Get<FadeChannelSO>("Fade");
    // The starting values are all wrong on purpose, the flag reversed and the colour all nines, so
    // a response that never ran fails the checks.
    bool fadeIn = !GetParam().fadeIn;
    float duration = 0;
    Color color(9, 9, 9, 9);
    fade->OnEventRaised.AddListener([&](bool in, float d, Color c) {
        fadeIn = in;
        duration = d;
        color = c;
    });
    if (GetParam().fadeIn)
        fade->FadeIn(0.5f, GetParam().given);
    else
        fade->FadeOut(0.5f, GetParam().given);
    EXPECT_EQ(fadeIn, GetParam().fadeIn);
    EXPECT_EQ(duration, 0.5f);
    EXPECT_EQ(color, GetParam().sent);
}

// Only a fade in with all four parts zero is changed to black. The last case has zero red, green
// and blue but alpha 0.5, and goes through as given.
INSTANTIATE_TEST_SUITE_P(Colours, FadeChannelTest,
                         ::testing::Values(FadeCase{true, Color(0, 0, 0, 0), Color::Black()},
                                           FadeCase{false, Color(0, 0, 0, 0), Color(0, 0, 0, 0)},
                                           FadeCase{true, Color(1, 0, 0, 0.5f), Color(1, 0, 0, 0.5f)},
                                           FadeCase{true, Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0.5f)}),
                         [](const auto& info) {
                             // The index keeps the names unique, as GoogleTest requires: In0,
                             // Out1, In2, In3.
                             return std::string(info.param.fadeIn ? "In" : "Out") +
                                    std::to_string(info.index);
                         });

TEST_F(EventChannelTest, LoadChannelsWarnWhenNobodyListens) {
    // Only the start of the message is given here; the count at the end checks the full wording
    // and that both channels warned, once each.
    ExpectLog(LogLevel::Warning, "A Scene loading was requested, but nobody picked it up");
    const char* expected =
        "A Scene loading was requested, but nobody picked it up. Check why there is no SceneLoader already "
        "present, "
        "and make sure it's listening on this Load Event channel.";
    Assets::Get<LoadEventChannelSO>("LoadGamePlay")->RaiseEvent(nullptr, true);
    Assets::Get<LoadLevelEventChannelSO>("LoadLevel")->RaiseEvent(AssetReference{"Level_1"}, false);
    EXPECT_EQ(log->Count(LogLevel::Warning, expected), 2);
}

TEST_F(EventChannelTest, LoadChannelWithAListenerPassesThePayloadWithoutWarning) {
    auto* load = Assets::Get<LoadEventChannelSO>("LoadGamePlay");
    auto* scene = Assets::Get<GameplaySO>("Gameplay");
    GameSceneSO* received = nullptr;
    bool loadingScreen = false;
    load->OnLoadingRequested.AddListener([&](GameSceneSO* s, bool show) {
        received = s;
        loadingScreen = show;
    });
    load->RaiseEvent(scene, true);
    EXPECT_EQ(received, scene);
    EXPECT_TRUE(loadingScreen);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
}

TEST_F(EventChannelTest, BoolChannelUnsubscribeAllEmptiesTheList) {
    auto* music = Assets::Get<BoolEventChannelSO>("Music");
    // This counter hides the fixture's list of the same name for the rest of the test.
    int calls = 0;
    music->OnEventRaised.AddListener([&](bool) { ++calls; });
    music->OnEventRaised.AddListener([&](bool) { ++calls; });
    music->UnsubscribeAll();
    music->RaiseEvent(true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(music->OnEventRaised.empty());
}

TEST(GameStateSOTest, ResetGoesBackToTheStateBeforeTheLastUpdateOnce) {
    GameStateSO state;
    state.UpdateGameState(GameState::Combat);
    state.UpdateGameState(GameState::Pause);
    // Current goes from Pause to Combat while the previous state stays Combat. Were the two
    // swapped instead, the second reset would bring Pause back.
    state.ResetToPreviousGameState();
    EXPECT_EQ(state.CurrentGameState(), GameState::Combat);
    state.ResetToPreviousGameState();
    EXPECT_EQ(state.CurrentGameState(), GameState::Combat);
    EXPECT_EQ(state._previousGameState, GameState::Combat);
}

}  // namespace
}  // namespace rd
