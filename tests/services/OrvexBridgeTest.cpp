/*
 * Checks the facade's own rules: one live instance, one network choice, rewards paid at once, and
 * remote settings copied into fields and preferences. The network comes either from a direct call,
 * from the fetch, or from a timeout ten seconds after start, and whichever is first wins. Tests
 * steer that race through the fetch latency in remote_config.json, written before Build(), and
 * read the winner from the ads_init trace lines.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace rd {
namespace {

class OrvexBridgeTest : public test::ServicesFixture {
protected:
    /// Runs until an ad manager is initialised (or `timeout`); the game time it happened.
    float TimeOfAdsInit(float timeout = 15.0f) {
        RunUntil([this] { return !AdsInitialised().empty(); }, timeout);
        auto lines = TraceOf("ads_init");
        // -1 stands for no manager within the timeout. It lies outside any real game time, so the
        // callers' range checks fail on it.
        return lines.empty() ? -1.0f : float(lines[0]["t"].get<double>());
    }
};

TEST_F(OrvexBridgeTest, ASecondFacadeDestroysItsOwnObjectAndTheFirstStays) {
    OrvexBridge* first = Build();
    StartServices();
    OrvexBridge* second = Build("LaterScene");
    // The object behind the raw pointer is destroyed during the next frames, so only this
    // reference may be tested afterwards; it turns false once the target is gone.
    Ref<OrvexBridge> secondRef = second;
    RunFrames(2);
    EXPECT_EQ(OrvexBridge::instance(), first);
    EXPECT_FALSE(secondRef) << "the later facade's object is gone";
    // Only the first one's check and timeout run: one app-open event, one network choice.
    ServicesModule::I().analytics()->WaitForChecks();
    // Eleven seconds pass the timeout, so a surviving second facade would have had time to choose
    // a network of its own.
    RunFor(11.0f);
    EXPECT_EQ(TraceOf("analytics").size(), 1u);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"}));
}

// The shared list records call order. "reward" ahead of "after" shows that the listener ran inside
// the call, and the second call shows that the failure event may be left out.
TEST_F(OrvexBridgeTest, ShowRewardedRunsTheRewardBeforeItReturns) {
    OrvexBridge* bridge = Build();
    Event<> onCompleted, onFailed;
    std::vector<std::string> order;
    onCompleted.AddListener([&] { order.push_back("reward"); });
    onFailed.AddListener([&] { order.push_back("failed"); });
    bridge->ShowRewarded(&onCompleted, &onFailed);
    order.push_back("after");
    bridge->ShowRewarded(&onCompleted);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "after", "reward"}));
    Event<> onClose;
    onClose.AddListener([&] { order.push_back("closed"); });
    bridge->ShowInterstitial(&onClose);
    EXPECT_EQ(order.size(), 3u) << "interstitials do nothing";
}

TEST_F(OrvexBridgeTest, StartSetsSixtyFramesASecond) {
    // Starts from another value, so the 60 read below must have been set during the first frame.
    Application::SetTargetFrameRate(30);
    Build();
    RunFrames(1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

// The first call stores 3 and starts the alternate manager; the later 0 changes nothing. Running
// past ten seconds shows that the timeout respects the earlier choice too.
TEST_F(OrvexBridgeTest, OnlyTheFirstNetworkChoiceCounts) {
    OrvexBridge* bridge = Build();
    bridge->SetNetworkUse(3);
    bridge->SetNetworkUse(0);
    EXPECT_EQ(bridge->_networkUse, 3);
    EXPECT_TRUE(bridge->_isCallSetNetwork);
    RunFor(11.0f);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"AlternateAdsManager"}));
}

// No remote file is written, so the fetch fails and the timeout decides. The stored 30 differs
// from the built-in 45, which tells a kept value from a default.
TEST_F(OrvexBridgeTest, WithoutRemoteSettingsTheDefaultNetworkStartsAtTenSeconds) {
    PlayerPrefs::SetFloat("TimeShowAds", 30.0f);
    OrvexBridge* bridge = Build();
    StartServices();
    float at = TimeOfAdsInit();
    EXPECT_NEAR(at, 10.0f, 0.05f);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"}));
    EXPECT_EQ(bridge->_networkUse, 0);
    EXPECT_EQ(bridge->TypeRate, 0);
    EXPECT_EQ(OrvexBridge::TimeShowAds(), 30.0f) << "a failed fetch keeps the stored pacing";
    EXPECT_EQ(log->Count(LogLevel::Info, "Fetch failed for unknown reason"), 1);
}

TEST_F(OrvexBridgeTest, ARemoteNetworkArrivingAtThreeSecondsWinsOverTheTimeout) {
    WriteFile("remote_config.json", R"({"NetworkUse": 1, "_fetch": {"latency": 3}})");
    OrvexBridge* bridge = Build();
    StartServices();
    float at = TimeOfAdsInit();
    EXPECT_GT(at, 2.9f);
    EXPECT_LT(at, 3.5f);
    // Reaches about 13 seconds in all, past the point where the timeout would have started the
    // default manager.
    RunFor(10.0f);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"AlternateAdsManager"})) << "the default never";
    EXPECT_EQ(bridge->_networkUse, 1);
}

// The reverse order: the timeout acts at 10 s and the fetch answers at 12 s. Thirteen seconds
// cover both, and the late value must not replace the stored 0 or start a second manager.
TEST_F(OrvexBridgeTest, ARemoteNetworkAfterTheTimeoutIsIgnored) {
    WriteFile("remote_config.json", R"({"NetworkUse": 1, "_fetch": {"latency": 12}})");
    OrvexBridge* bridge = Build();
    StartServices();
    RunFor(13.0f);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"}));
    EXPECT_EQ(bridge->_networkUse, 0);
}

TEST_F(OrvexBridgeTest, RemoteSettingsReachTheFacade) {
    // 2^32 + 2: only the low 32 bits count.
    WriteFile("remote_config.json",
              R"({"TimeOffsetShowAds": 20, "RateUSOffset": 4294967298, "NetworkUse": 0})");
    OrvexBridge* bridge = Build();
    StartServices();
    // The two-second limit lies far below the timeout, so the choice seen here comes from the
    // fetch.
    ASSERT_TRUE(RunUntil([bridge] { return bridge->_isCallSetNetwork; }, 2.0f));
    EXPECT_EQ(bridge->TypeRate, 2);
    EXPECT_EQ(OrvexBridge::TimeShowAds(), 20.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("TimeShowAds", -1), 20.0f) << "stored";
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"}));
    // The raw setting keeps its full text; the narrowing to 2 applies to TypeRate alone.
    EXPECT_EQ(bridge->GetConfig("RateUSOffset"), "4294967298");
}

// Unlike a failed fetch, a successful one overwrites settings even when their keys are absent: the
// stored 30 and the rate of 1 both become 0, and network 0 selects the default manager.
TEST_F(OrvexBridgeTest, AFetchWithoutTheKeysReadsThemAsZero) {
    PlayerPrefs::SetFloat("TimeShowAds", 30.0f);
    WriteFile("remote_config.json", R"({"SomethingElse": 5})");
    OrvexBridge* bridge = Build();
    StartServices();
    bridge->TypeRate = 1;
    ASSERT_TRUE(RunUntil([bridge] { return bridge->_isCallSetNetwork; }, 2.0f));
    EXPECT_EQ(OrvexBridge::TimeShowAds(), 0.0f);
    EXPECT_EQ(bridge->TypeRate, 0);
    EXPECT_EQ(AdsInitialised(), (std::vector<std::string>{"DefaultAdsManager"}));
}

TEST_F(OrvexBridgeTest, StoredSwitchesReadTheirDefaultsWhenAbsent) {
    EXPECT_EQ(OrvexBridge::TimeShowAds(), 45.0f);
    EXPECT_EQ(OrvexBridge::CanShowAd(), 1);
    OrvexBridge::SetCanShowAd(0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowAd", -1), 0);
}

}  // namespace
}  // namespace rd
