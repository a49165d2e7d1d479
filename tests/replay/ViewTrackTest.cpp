// The view track: a fall comes back pose for pose from under a hundred kilobytes, in-between
// moments blend the frames either side, and every kind of damage is named, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "replay/Crc32.h"
#include "replay/ViewTrack.h"
#include "support/ParamName.h"

namespace rd {
namespace {

/// Twenty seconds of a tumbling fall from 60 m, a prop shuttling, two breaks each slowed down,
/// a mattress squashed near the end.
ViewTrack Fall() {
    ViewTrack t;
    t.level = 6;
    t.skin = 3;
    t.fieldOfView = 55;
    t.firstFrame = 0;
    t.propCount = 1;
    const int frames = 1000;
    for (int f = 0; f < frames; ++f) {
        const float s = float(f) / 50.0f;
        // At 50 frames a second, f = 100 gives s = 2 and y = 60 - 1.47 * 4 = 54.12. The ground is
        // reached near frame 320, and max holds y at 0 from there on.
        const float y = std::max(0.0f, 60.0f - 4.9f * s * s * 0.3f);
        // Poses are pushed in slot order, camera, bones, then prop, to fill one Stride(); one
        // pushed out of turn would shift every slot after it.
        t.poses.push_back(ViewPose::Of({0.0f, y + 3, -8}, EulerDegrees({20, 0, 0})));
        for (int b = 0; b < ViewTrack::kBones; ++b)
            t.poses.push_back(ViewPose::Of({0.1f * float(b), y + 0.05f * float(b), std::sin(s) * 0.2f},
                                           EulerDegrees({s * 40 + float(b), s * 25, float(b) * 3})));
        t.poses.push_back(ViewPose::Of({std::fmod(s, 4.0f) * 2, 20, 0}, Quaternion(1, 0, 0, 0)));
        // The bits agree with the breaks below: bit 0 from frame 500, bits 0 and 9 (513) from
        // frame 800.
        t.broken.push_back(f < 500 ? 0 : f < 800 ? 1 : 1 | 1 << 9);
        // Half a sine wave: zero at frame 900, and at the peak, frame 915, the scale is (1.15,
        // 0.6, 1.15). Resting frames get an entry too, so the list is as long as the track.
        const float squash = f >= 900 && f < 930 ? std::sin(float(f - 900) / 30.0f * 3.14159f) : 0.0f;
        t.mattress.push_back(ViewScale::Of({1 + 0.15f * squash, 1 - 0.4f * squash, 1 + 0.15f * squash}));
    }
    t.breaks = {{500, 0, 750, 0, 12000, 0}, {800, 9, 250, -400, 300, 70}};
    t.slow = {{500, 625, 650}, {800, 925, 650}};
    return t;
}

/// Rewrites the checksum, so the damage reaches the checks behind it.
void Reseal(std::vector<uint8_t>& b) {
    // The checksum is the last four bytes, lowest byte first, and covers all before them. The
    // buffer must hold at least four bytes, or the subtraction wraps.
    uint32_t crc = Crc32(std::span<const uint8_t>(b.data(), b.size() - 4));
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
}

TEST(ViewTrackTest, AFallComesBackExactlyFromUnderAHundredKilobytes) {
    ViewTrack t = Fall();
    std::vector<uint8_t> bytes = EncodeViewTrack(t);
    // Thirteen poses in each of 1000 frames leave less than 8 bytes a pose under this limit.
    EXPECT_LT(bytes.size(), 100000u);
    ViewTrackDecodeResult back = DecodeViewTrack(bytes);
    ASSERT_TRUE(back.track) << back.error;
    EXPECT_EQ(*back.track, t);
    ASSERT_TRUE(back.track->BestBreak());
    EXPECT_EQ(back.track->BestBreak()->bone, 0);
    // Quantised to the millimetre.
    EXPECT_NEAR(back.track->poses[1].position().y, t.poses[1].position().y, 1e-3f);
}

TEST(ViewTrackTest, ATrackOfTheFormerFormatStillReadsWithoutSquashOrSlowMotion) {
    ViewTrack t = Fall();
    // Emptied so that each list takes a single byte after the breaks, the two bytes erased below,
    // and so that the decoded track can equal t.
    t.mattress.clear();
    t.slow.clear();
    std::vector<uint8_t> b = EncodeViewTrack(t);
    // The former format ends with the breaks: no mattress flag, no slowed spans.
    b.erase(b.end() - 6, b.end() - 4);
    b[4] = 1;
    b[5] = 0;
    // The length in bytes 6 to 9 counts the whole buffer, checksum included. The checksum covers
    // it and the format number, so Reseal comes last.
    for (int i = 0; i < 4; ++i) b[6 + size_t(i)] = uint8_t(uint32_t(b.size()) >> (8 * i));
    Reseal(b);
    ViewTrackDecodeResult back = DecodeViewTrack(b);
    ASSERT_TRUE(back.track) << back.error;
    EXPECT_EQ(*back.track, t);
    EXPECT_EQ(back.track->MattressScale(10), Vector3(1.0f)) << "no mattress stays unsquashed";
}

TEST(ViewTrackTest, TheMattressSquashIsBlendedBetweenFrames) {
    ViewTrack t = Fall();
    const Vector3 a = t.mattress[910].scale(), b = t.mattress[911].scale();
    // The sine at frame 910 is about 0.866, so y is near 0.65; two resting frames could not tell
    // blending from holding.
    EXPECT_LT(a.y, 0.8f);
    EXPECT_NEAR(glm::length(t.MattressScale(910.5) - (a + b) * 0.5f), 0, 1e-4f);
    EXPECT_EQ(t.MattressScale(-4), Vector3(1.0f));
    EXPECT_EQ(t.MattressScale(5000), Vector3(1.0f));
}

TEST(ViewTrackTest, BetweenTwoFramesThePoseIsBlendedAndTheEndsHold) {
    ViewTrack t;
    t.poses = {ViewPose::Of({0, 0, 0}, Quaternion(1, 0, 0, 0)),
               ViewPose::Of({2, 4, 0}, EulerDegrees({0, 90, 0}))};
    // The list above puts its second pose in slot 1 of frame 0. After the resize, index Stride()
    // is slot 0 of frame 1, where the pose to blend towards belongs.
    t.poses.resize(size_t(2 * t.Stride()));
    t.poses[size_t(t.Stride())] = ViewPose::Of({2, 4, 0}, EulerDegrees({0, 90, 0}));
    t.broken = {0, 0};
    Vector3 p;
    Quaternion q;
    t.Sample(0.5, 0, p, q);
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
    EXPECT_NEAR(EulerFromQuaternion(q).y, 45, 0.1f);
    // A time past the end holds the last pose; carrying the motion on would give y = 28.
    t.Sample(7.0, 0, p, q);
    EXPECT_NEAR(p.y, 4, 1e-3f);
    t.Sample(-3.0, 0, p, q);
    EXPECT_NEAR(p.y, 0, 1e-3f);
}

struct Damage {
    const char* name;
    // Edits the encoded bytes in place. It must return void, as the ASSERT macros used in some
    // cases need.
    std::function<void(std::vector<uint8_t>&)> harm;
    const char* message;
};

class ViewTrackDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ViewTrackDamageTest, IsRefusedWithAClearMessage) {
    std::vector<uint8_t> bytes = EncodeViewTrack(Fall());
    GetParam().harm(bytes);
    ViewTrackDecodeResult r = DecodeViewTrack(bytes);
    EXPECT_FALSE(r.track);
    EXPECT_EQ(r.error, GetParam().message);
}

// Cases that skip Reseal yet get a message about the length or format show that those checks come
// before the checksum. Cases that call Reseal aim at the checks behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTrackDamageTest,
    ::testing::Values(
        Damage{"empty", [](auto& b) { b.clear(); }, "not a view track"},
        Damage{"a replay file", [](auto& b) { b[3] = 'P'; }, "not a view track"},
        Damage{"cut in its header", [](auto& b) { b.resize(8); }, "the view track is cut short"},
        Damage{"cut short", [](auto& b) { b.resize(b.size() / 2); }, "the view track is cut short"},
        Damage{"extra bytes", [](auto& b) { b.push_back(0); },
               "the view track is damaged (extra bytes at the end)"},
        Damage{"a flipped bit", [](auto& b) { b[b.size() / 2] ^= 4; },
               "the view track is damaged (its checksum does not match)"},
        Damage{"a later format", [](auto& b) { b[4] = 9; },
               "view track format 9 is not one this build reads (it reads 1 to 2)"},
        Damage{"format 0", [](auto& b) { b[4] = 0; },
               "view track format 0 is not one this build reads (it reads 1 to 2)"},
        Damage{"a slowed span faster than real time",
               [](auto& b) {
                   // The last span's rate, 650 per mille, coded 0x8A 0x05 just before the checksum.
                   ASSERT_EQ(b[b.size() - 5], 0x05);
                   // Seven bits go in each byte, low ones first: 10 + 5 * 128 = 650. With 0x10 the
                   // rate becomes 10 + 16 * 128 = 2058, above the 1000 of real time.
                   b[b.size() - 5] = 0x10;
                   Reseal(b);
               },
               "the view track is damaged (bad slow motion)"},
        Damage{"a bad mattress flag",
               [](auto& b) {
                   // The mattress flag follows the breaks, where a track without one ends them.
                   ViewTrack plain = Fall();
                   plain.mattress.clear();
                   plain.slow.clear();
                   // Without mattress or slow motion, the flag, one more byte and the four of the
                   // checksum end the track, so the flag is six from the end. The bytes before it
                   // take the same room in both tracks.
                   const size_t flag = EncodeViewTrack(plain).size() - 6;
                   ASSERT_EQ(b[flag], 1);
                   b[flag] = 2;
                   Reseal(b);
               },
               "the view track is damaged (bad mattress)"},
        Damage{"a forged frame count",
               [](auto& b) {
                   b[31] = 0xFF;
                   b[32] = 0xFF;
                   Reseal(b);
               },
               "the view track is damaged (header values out of range)"},
        Damage{"a pose stream cut",
               [](auto& b) {
                   // The header now promises fewer frames while the pose data still covers 1000,
                   // so a run overshoots.
                   b[31] = uint8_t(b[31] - 1);
                   Reseal(b);
               },
               "the view track is damaged (a run of poses is out of range)"},
        Damage{"poses missing",
               [](auto& b) {
                   // Only 40 bytes and the checksum stay, 44 in all. The length is rewritten to
                   // match, or the track would be refused as cut short before its poses were read.
                   b.erase(b.begin() + 40, b.end() - 4);
                   uint32_t n = uint32_t(b.size());
                   for (int i = 0; i < 4; ++i) b[6 + size_t(i)] = uint8_t(n >> (8 * i));
                   Reseal(b);
               },
               "the view track is damaged (the poses run short)"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
