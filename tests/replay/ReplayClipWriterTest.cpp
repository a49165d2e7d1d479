// The pace of a clip: a second of clip is a second of game time, and where the game slowed down
// for a break the clip slows down as much.
#include <gtest/gtest.h>

#include <vector>

#include "replay/ReplayClipWriter.h"
#include "support/ParamName.h"

namespace rd {
namespace {

struct Pace {
    const char* name;
    double first, last;
    std::vector<ClipSlowSpan> slow;
    size_t frames;  ///< clip frames at 60 a second over 50 Hz track frames
};

class ClipPaceTest : public ::testing::TestWithParam<Pace> {};

TEST_P(ClipPaceTest, ShowsEveryMomentAtTheGamesPace) {
    const Pace& c = GetParam();
    std::vector<double> frames = PlanClipFrames(c.first, c.last, 0.02, 60, c.slow);
    ASSERT_EQ(frames.size(), c.frames);
    EXPECT_EQ(frames.front(), c.first);
    EXPECT_LE(frames.back(), c.last);
    for (size_t i = 1; i < frames.size(); ++i) {
        const double at = frames[i - 1];
        float rate = 1;
        for (const ClipSlowSpan& s : c.slow)
            if (at >= s.from && at < s.to) rate = s.rate;
        // 60 clip frames a second over 50 track frames a second, times the game's pace there.
        EXPECT_NEAR(frames[i] - at, 50.0 / 60.0 * rate, 1e-6) << "after track frame " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipPaceTest,
    ::testing::Values(
        // Five seconds of game time: 300 clip frames after the first.
        Pace{"at the games own pace", 0, 250, {}, 301},
        Pace{"all at half speed", 0, 250, {{0, 1000, 0.5f}}, 601},
        // 2.5 s as they were and 2.5 s at 0.65: 2.5 + 3.85 s of clip.
        Pace{"a break slowed down", 0, 250, {{100, 225, 0.65f}}, 381},
        Pace{"a slowed span after the clip", 0, 250, {{300, 400, 0.65f}}, 301},
        Pace{"a span cut by the clips start", 0, 250, {{-50, 50, 0.65f}, {100, 225, 0.65f}}, 414},
        Pace{"a single moment", 40, 40, {}, 1}),
    [](const ::testing::TestParamInfo<Pace>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
