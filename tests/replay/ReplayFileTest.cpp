// The replay file: what goes in comes out, it stays small, and every kind of damage is named.
#include <gtest/gtest.h>

#include <functional>

#include "replay/ReplayFile.h"
#include "support/ParamName.h"

namespace rd {
namespace {

// The physics version the test files carry and the decoder is told to expect; the two must be
// equal for a replay to be accepted.
constexpr uint32_t kVersion = 7;

/// A minute of play as a thumb makes it: a long push, small steering, a release, a drag.
ReplayFile Minute() {
    ReplayFile r;
    r.physicsVersion = kVersion;
    r.level = 12;
    r.seed = 0xC0FFEE;
    r.skin = 3;
    // Larger than 32 bits can hold (about 4.29 billion), so a narrowed field would not come back
    // equal.
    r.money = 123456789012;
    r.fixedAccumulator = 1.0 / 300;
    // Must match the number of input frames pushed below: 60 s at 60 frames a second.
    r.endFrame = 3600;
    r.lobbyFrames = 95;
    TapeFrame f;
    for (int i = 0; i < 3600; ++i) {
        if (i < 2000) {
            // The stick stays at 4096 for frames 0 to 200 of each 400 and drops to 3796 for the
            // rest. The x value changes every 30 frames, stepping from -450 to 450 by 150, so
            // neighbouring frames are mostly equal.
            f.stickY = int16_t(4096 - (i % 400 > 200 ? 300 : 0));
            f.stickX = int16_t((i / 30) % 7 * 150 - 450);
        } else if (i < 2400) {
            f.stickX = f.stickY = 0;
        } else {
            // Down is true in frame 2400 alone, held from 2400 to 3299. The same `f` is carried
            // through the loop, so the stick stays at the zero of the release.
            f.pointerDown = i == 2400;
            f.pointerHeld = i < 3300;
            f.pointerX = 2160 + (i - 2400) * 3;
            f.pointerY = 4000 - (i - 2400);
        }
        r.input.push_back(f);
    }
    // Unsigned multiplication wraps round at 32 bits, which gives checksums that use the full
    // width of the field.
    for (uint32_t i = 0; i < 60; ++i) r.checksums.push_back(i * 2654435761u);
    // Two breaks share frame 410, and the top amount of 750 occurs at both 900 and 3599, so the
    // best break has a tie to settle.
    r.breaks = {{410, 500}, {410, 250}, {900, 750}, {3599, 750}};
    return r;
}

TEST(ReplayFileTest, AMinuteOfPlayComesBackExactlyFromAFewKilobytes) {
    ReplayFile r = Minute();
    std::vector<uint8_t> bytes = EncodeReplay(r);
    // About 1.7 bytes a frame, which is only reached when unchanged input costs next to nothing.
    EXPECT_LT(bytes.size(), 6000u);
    ReplayDecodeResult back = DecodeReplay(bytes, kVersion);
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(*back.replay, r);
    // The earliest of the highest breaks.
    ASSERT_TRUE(back.replay->BestBreak());
    EXPECT_EQ(back.replay->BestBreak()->frame, 900);
}

TEST(ReplayFileTest, AnIdleTapeAndExtremeValuesComeBack) {
    ReplayFile r;
    r.physicsVersion = kVersion;
    r.endFrame = 10;
    r.input.assign(5, TapeFrame{});
    // The pointer jumps from 0 to both ends of the 32-bit range, and the default frames that
    // follow bring it back. The step from INT32_MIN to 0 does not itself fit a signed 32-bit
    // number.
    TapeFrame far{-4096, 4096, true, true, INT32_MIN, INT32_MAX, 1000000};
    r.input.push_back(far);
    // Real-clock frames: a duration of their own each.
    for (int32_t micros : {16601, 16932, 15877, 1}) {
        r.input.push_back(TapeFrame{});
        r.input.back().frameMicros = micros;
    }
    ReplayDecodeResult back = DecodeReplay(EncodeReplay(r), kVersion);
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(*back.replay, r);
}

// One way to spoil a good file: `apply` edits the encoded bytes in place, and `message` must equal
// the decoder's error exactly.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

// Found by GoogleTest when it prints a parameter, so a failing case shows its name.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

/// The CRC-32 the encoder appends, for cases that forge a consistent file.
void Reseal(std::vector<uint8_t>& bytes) {
    // The last four bytes hold the checksum and are left out of it. The file must have at least
    // those four bytes.
    std::vector<uint8_t> body(bytes.begin(), bytes.end() - 4);
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : body) {
        crc ^= b;
        // Bit by bit, lowest bit first, with the reflected form of the polynomial.
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    // Stored lowest byte first: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
}

class ReplayDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayDamage, IsRefusedWithAMessageThatSaysWhat) {
    std::vector<uint8_t> bytes = EncodeReplay(Minute());
    GetParam().apply(bytes);
    ReplayDecodeResult result = DecodeReplay(bytes, kVersion);
    EXPECT_FALSE(result.replay);
    EXPECT_EQ(result.error, GetParam().message);
}

// Cases that Reseal have a matching checksum, so the decoder gets as far as the values themselves.
// The format case is not resealed and still gets its own message, so the format is judged before
// the checksum; likewise a shortened file is reported as cut, not as a mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayDamage,
    ::testing::Values(
        Damage{"empty", [](auto& b) { b.clear(); }, "not a replay file"},
        Damage{"bad magic", [](auto& b) { b[0] = 'X'; }, "not a replay file"},
        Damage{"cut in the header", [](auto& b) { b.resize(20); }, "the replay file is cut short"},
        Damage{"cut in the input", [](auto& b) { b.resize(b.size() / 2); }, "the replay file is cut short"},
        Damage{"extra bytes", [](auto& b) { b.push_back(0); },
               "the replay file is damaged (extra bytes at the end)"},
        Damage{"newer format", [](auto& b) { b[4] = 2; },
               "replay format 2 is not one this build reads (it reads 1)"},
        Damage{"flipped byte in the input", [](auto& b) { b[70] ^= 0x10; },
               "the replay file is damaged (its checksum does not match)"},
        Damage{"other physics version",
               [](auto& b) {
                   b[6] = 6;
                   Reseal(b);
               },
               "the replay was recorded with physics version 6; this build runs version 7"},
        Damage{"forged frame count",
               [](auto& b) {
                   // Read lowest byte first, these four make 0x7FFFFFFF, the largest signed 32-bit
                   // number.
                   b[46] = 0xFF;
                   b[47] = 0xFF;
                   b[48] = 0xFF;
                   b[49] = 0x7F;
                   Reseal(b);
               },
               "the replay file is damaged (header values out of range)"},
        Damage{"forged input run",
               [](auto& b) {
                   // Lengthens an input run while the frame count in the header stays as it was,
                   // so only comparing the two can reveal the damage.
                   b[58] = 0xFF;
                   b[59] = 0xFF;
                   b[60] = 0x7F;
                   Reseal(b);
               },
               "the replay file is damaged (input runs past its frame count)"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return test::ParamName(info.param.name); });

}  // namespace
}  // namespace rd
