/*
 * Checks the value a curve built from a list of keyframes gives at one time, with one table row
 * per test. The rows cover points inside a segment, times before the first and after the last key,
 * and a curve with no keys, which yields 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace rd {
namespace {

struct CurveCase {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEndsOutside) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-5f);
}

// Slopes 3 then 0 make the cubic ease-out 1 − (1 − t)³.
const std::vector<Keyframe> kEaseOut = {{0, 0, 3, 3}, {1, 1, 0, 0}};
// With both slopes 0 at each key, the middle of a segment is the mean of its end values: (0 + 10)
// / 2 = 5 at time 0.5 and (10 + 4) / 2 = 7 at time 2.
const std::vector<Keyframe> kSteps = {{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 4, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Curves, AnimationCurveTest,
    ::testing::Values(CurveCase{"EaseOutQuarter", kEaseOut, 0.25f, 1 - std::pow(0.75f, 3)},
                      CurveCase{"EaseOutHalf", kEaseOut, 0.5f, 0.875f},
                      CurveCase{"LinearMiddle", AnimationCurve::Linear().keys(), 0.3f, 0.3f},
                      CurveCase{"FlatKeysMeetHalfwayBetween", kSteps, 0.5f, 5.0f},
                      CurveCase{"SecondSegment", kSteps, 2.0f, 7.0f},
                      CurveCase{"BeforeTheFirstKey", kSteps, -1.0f, 0.0f},
                      CurveCase{"AfterTheLastKey", kSteps, 9.0f, 4.0f}, CurveCase{"NoKeys", {}, 0.5f, 0.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
