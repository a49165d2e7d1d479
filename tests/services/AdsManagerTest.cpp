/*
 * Drives the two rewarded-ad managers against simulated SDKs whose timing and failures come from
 * services.json. A test writes its settings, then builds the services, then picks a network with
 * SetNetworkUse, 0 for the default manager and 1 for the alternate one, which also starts the
 * first load. Shown videos report through the callbacks from Earn and Fail, and most tests compare
 * the two counters these raise. The cases cover retry delays, one outcome for each video, the
 * hand-over from the SDK's thread to the main thread, and keeping ids out of the logs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServicesFixture.h"
#include "platform/core/Time.h"
#include "platform/services/RewardedAd.h"

namespace rd {
namespace {

// Holds the settings writer and the two outcome counters that the tests share.
class AdsManagerTest : public test::ServicesFixture {
protected:
    /// services.json with both SDKs ready at once and loads that take no time.
    void Settings(const std::string& defaultExtra, const std::string& alternateExtra = "") {
        // Each extra text goes in just before the closing brace of its section, so it must start
        // with a comma, as in , "videoSeconds": 1.
        WriteFile("services.json",
                  R"({"defaultAds": {"sdkKey": "k", "rewardedUnitId": "unit-a", "initSeconds": 0,
                                         "loadSeconds": 0)" +
                      defaultExtra + R"(},
                                         "alternateAds": {"rewardedUnitId": "unit-b", "initSeconds": 0,
                                         "loadSeconds": 0)" +
                      alternateExtra + "}}");
    }
    DefaultAdSdk& DefaultSdk() { return ServicesModule::I().defaultAds(); }

    int earned = 0, failed = 0;
    // The callback captures the fixture, so its counter can be read after the video has ended. A
    // test that expects one outcome checks both counters, which also catches a second call.
    std::function<void()> Earn() {
        return [this] { ++earned; };
    }
    std::function<void()> Fail() {
        return [this] { ++failed; };
    }
};

// The delay doubles with each failure in a row: 2 s after the first, 64 s after the sixth, and
// still 64 s after the eighth, where doubling alone would give 256 s.
TEST(DefaultAdsRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
    std::vector<float> delays;
    for (int failures = 1; failures <= 8; ++failures)
        delays.push_back(DefaultAdsManager::RetryDelay(failures));
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
}

TEST_F(AdsManagerTest, FailedLoadsBackOffAndOneSuccessStartsTheSequenceOver) {
    // Loads 0-6 fail, 7 succeeds, 8 (after the shown video) fails again.
    Settings(
        R"(, "videoSeconds": 0, "loadFailures": [true, true, true, true, true, true, true, false, true])");
    OrvexBridge* bridge = Build();
    DefaultAdsManager* ads = bridge->_defaultAds.get();
    bridge->SetNetworkUse(0);
    std::vector<double> loadTimes;
    // Notes the game time at which each load starts by watching the SDK's load counter frame by
    // frame. The inner loop adds one entry for each new load, so the list stays as long as the
    // counter even if two start in one frame.
    auto watchLoads = [&](int until) {
        return RunUntil(
            [&] {
                while (int(loadTimes.size()) < DefaultSdk().loadCount())
                    loadTimes.push_back(Time::timeAsDouble());
                // The 400 s limit leaves room for the longest wait here: seven failures cost 2 + 4
                // + 8 + 16 + 32 + 64 + 64 = 190 s.
                return DefaultSdk().loadCount() >= until;
            },
            400.0f);
    };
    ASSERT_TRUE(watchLoads(8));
    // The eighth load has only started at this point; the retry count goes back to 0 once it
    // succeeds.
    ASSERT_TRUE(RunUntil([&] { return DefaultSdk().IsRewardedAdReady("unit-a"); }, 1.0f));
    EXPECT_EQ(ads->retryAttemptReward, 0);

    ads->ShowRewardAds(Earn(), Fail());
    ASSERT_TRUE(watchLoads(9)) << "the video's hide loads the next one";
    // Load 8 fails and counts as failure 1, not 8, because the success in between cleared the
    // count.
    ASSERT_TRUE(RunUntil([&] { return ads->retryAttemptReward == 1; }, 1.0f));
    ASSERT_TRUE(watchLoads(10));

    // Each wait is the back-off plus the frame in which the SDK reports the failure.
    std::vector<double> gaps;
    // Ten load times give nine gaps. The first seven are the back-off waits and the last is the
    // wait after the new failure. gaps[7] lies between the successful load and the one after the
    // video, which is no retry, so it is not checked.
    for (size_t i = 1; i < loadTimes.size(); ++i) gaps.push_back(loadTimes[i] - loadTimes[i - 1]);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(gaps.size(), 9u);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "wait " << i;
    EXPECT_NEAR(gaps[8], 2.0, 0.05) << "after a success the first wait is 2 s again";
    EXPECT_EQ(earned, 1);
}

// One way a video can end, with the counts expected from it; both managers use this type.
struct VideoCase {
    const char* name;
    bool closeEarly;
    int earned, failed;
    const char* line;  ///< logged once
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultAdsVideo : public AdsManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DefaultAdsVideo, AWatchedVideoEarnsAndAClosedOneFails) {
    const VideoCase& c = GetParam();
    // A video of 1 s leaves time to look at the counters while it still plays.
    Settings(std::string(R"(, "videoSeconds": 1, "closeVideoEarly": )") + (c.closeEarly ? "true" : "false"));
    OrvexBridge* bridge = Build();
    DefaultAdsManager* ads = bridge->_defaultAds.get();
    bridge->SetNetworkUse(0);
    ASSERT_TRUE(RunUntil([&] { return DefaultSdk().IsRewardedAdReady("unit-a"); }, 1.0f));
    ads->ShowRewardAds(Earn(), Fail());
    RunFor(0.5f);
    EXPECT_EQ(earned + failed, 0) << "the video still plays";
    ASSERT_TRUE(RunUntil([&] { return earned + failed > 0; }, 2.0f));
    // The extra second gives a wrong second callback time to show up, and lets the next load
    // finish.
    RunFor(1.0f);
    EXPECT_EQ(earned, c.earned);
    EXPECT_EQ(failed, c.failed);
    // In the closed case this is the same line as the one checked next, so the earn line is tested
    // only for the watched video.
    EXPECT_EQ(log->Count(LogLevel::Info, c.line), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "Ads Reward Hidden"), 1);
    EXPECT_TRUE(DefaultSdk().IsRewardedAdReady("unit-a")) << "the next video is loaded";
}

INSTANTIATE_TEST_SUITE_P(Videos, DefaultAdsVideo,
                         ::testing::Values(VideoCase{"WatchedToTheEnd", false, 1, 0, "Ads Reward Earn"},
                                           VideoCase{"ClosedEarly", true, 0, 1, "Ads Reward Hidden"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No network is chosen, so nothing has been loaded when the show is asked for. The single load
// counted at the end comes from the show itself, and neither callback runs.
TEST_F(AdsManagerTest, DefaultShowWithNothingLoadedStartsALoadAndReportsNothing) {
    Settings("");
    OrvexBridge* bridge = Build();
    bridge->_defaultAds->ShowRewardAds(Earn(), Fail());
    RunFor(1.0f);
    EXPECT_EQ(earned + failed, 0);
    EXPECT_EQ(DefaultSdk().loadCount(), 1);
}

TEST_F(AdsManagerTest, AlternateCloseIsHandledOnceInTheFirstFrameAfterIt) {
    // A video this long cannot end by itself during the test, so the flags are set only by the
    // thread below.
    Settings("", R"(, "videoSeconds": 1000)");
    OrvexBridge* bridge = Build();
    AlternateAdsManager* ads = bridge->_alternateAds.get();
    bridge->SetNetworkUse(1);
    ASSERT_TRUE(RunUntil([ads] { return ads->IsRewardedReady(); }, 1.0f));
    ASSERT_TRUE(ads->ShowRewarded(Earn(), Fail()));
    // Holding the old ad keeps its memory in use, so the new one cannot get the same address and
    // the comparison below means something.
    std::shared_ptr<RewardedAd> shown = ads->rewardedAd;
    RunFrames(3);
    // The SDK's thread reports the reward, then the close.
    std::thread([ads] {
        // The reward is stored before the close, so a frame that sees the close also sees the
        // reward; the other way round a watched video could count as closed early.
        ads->rewardCompletedFlag.store(true);
        ads->rewardClosedFlag.store(true);
    }).join();
    EXPECT_EQ(earned, 0) << "nothing happens off the main thread";
    // One frame on the main thread handles the close, runs the callback, clears both flags and
    // starts the next load.
    RunFrames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(ads->rewardClosedFlag.load());
    EXPECT_FALSE(ads->rewardCompletedFlag.load());
    EXPECT_NE(ads->rewardedAd, shown) << "a new load started";
    // Ten more frames show that the cleared flags do not earn a second time.
    RunFrames(10);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(ads->IsRewardedReady());
}

class AlternateAdsVideo : public AdsManagerTest, public ::testing::WithParamInterface<VideoCase> {};

// The SDK's simulated video sets the outcome here, unlike the test above, which sets the flags by
// hand.
TEST_P(AlternateAdsVideo, TheSdkThreadsCloseEndsInOneEvent) {
    const VideoCase& c = GetParam();
    Settings("",
             std::string(R"(, "videoSeconds": 1, "closeVideoEarly": )") + (c.closeEarly ? "true" : "false"));
    OrvexBridge* bridge = Build();
    AlternateAdsManager* ads = bridge->_alternateAds.get();
    bridge->SetNetworkUse(1);
    ASSERT_TRUE(RunUntil([ads] { return ads->IsRewardedReady(); }, 1.0f));
    ASSERT_TRUE(ads->ShowRewarded(Earn(), Fail()));
    ASSERT_TRUE(RunUntil([&] { return earned + failed > 0; }, 2.0f));
    // Long enough for a second event to appear and for the next video to load.
    RunFor(2.0f);
    EXPECT_EQ(earned, c.earned);
    EXPECT_EQ(failed, c.failed);
    EXPECT_TRUE(ads->IsRewardedReady()) << "the next video is loaded";
}

// The line field stays empty, since the test for this manager does not look at the log.
INSTANTIATE_TEST_SUITE_P(Videos, AlternateAdsVideo,
                         ::testing::Values(VideoCase{"WatchedToTheEnd", false, 1, 0, ""},
                                           VideoCase{"ClosedEarly", true, 0, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AlternateShowWithNothingLoadedReturnsFalseAndLoadsAgain) {
    // The list covers only the first load, so the one started by the failed show succeeds.
    Settings("", R"(, "loadFailures": [true])");
    OrvexBridge* bridge = Build();
    AlternateAdsManager* ads = bridge->_alternateAds.get();
    bridge->SetNetworkUse(1);
    RunFor(1.0f);
    EXPECT_FALSE(ads->IsRewardedReady()) << "the first load failed and nothing retries it";
    EXPECT_EQ(ServicesModule::I().alternateAds().loadCount(), 1);
    // The return value is how the caller learns that no video was shown; neither callback runs.
    EXPECT_FALSE(ads->ShowRewarded(Earn(), Fail()));
    RunFor(1.0f);
    EXPECT_EQ(earned + failed, 0);
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdsManagerTest, WithoutAnAdUnitIdLoadsFailAndTheIdsAreNeverLogged) {
    WriteFile("services.json",
              R"({"defaultAds": {"sdkKey": "SECRET-KEY-123", "initSeconds": 0, "loadSeconds": 0}})");
    OrvexBridge* bridge = Build();
    bridge->SetNetworkUse(0);
    // Two failures need the first load and one retry 2 s later, which fits well within 10 s. By
    // then the paths that log a failed load have run.
    ASSERT_TRUE(RunUntil([&] { return bridge->_defaultAds->retryAttemptReward >= 2; }, 10.0f));
    // Searches for part of the key, so a shortened or partly masked key would be found too.
    for (const LogRecord& r : log->records())
        EXPECT_EQ(r.message.find("SECRET"), std::string::npos) << r.message;
    // The trace is a separate file from the log, so it needs its own check.
    EXPECT_EQ(ReadFile("trace.jsonl").find("SECRET"), std::string::npos);
}

}  // namespace
}  // namespace rd
