/*
 * Checks a texture that reads its pixels from a buffer owned by someone else. Borrowing must keep
 * the owner's pointer, and the first write or resize must move the texture to pixels of its own
 * while the owner's bytes stay as they were. The tests tell the two states apart by comparing
 * data() with the source and with pixels().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Texture2D.h"

namespace rd {
namespace {

// Four bytes a pixel. Steps of 7 wrap at 256 without repeating sooner, so in these small buffers
// every byte differs and a misplaced one shows.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 + 1);
    return px;
}

TEST(Texture2DBorrow, UploadsFromTheOwnersBufferWithoutACopy) {
    Texture2D tex(8, 8);
    std::vector<uint8_t> source = Pattern(3, 2);
    const uint32_t before = tex.version();
    tex.Borrow(3, 2, source.data());
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_EQ(tex.data(), source.data());
    EXPECT_TRUE(tex.borrowing());
    EXPECT_TRUE(tex.pixels().empty()) << "the texture's own 8x8 buffer is freed";
    EXPECT_NE(tex.version(), before) << "a borrow schedules an upload";
}

TEST(Texture2DBorrow, ACoverageBufferWrittenToBecomesPremultipliedWhite) {
    const std::vector<uint8_t> coverage = {0, 80, 255, 7};
    Texture2D tex(1, 1);
    // In a coverage buffer each pixel is one byte, so 2 x 2 needs just four.
    tex.Borrow(2, 2, coverage.data(), true);
    EXPECT_TRUE(tex.coverage());
    const uint8_t red[4] = {255, 0, 0, 255};
    tex.SetPixel(1, 1, red);
    EXPECT_FALSE(tex.coverage());
    ASSERT_EQ(tex.pixels().size(), size_t(2 * 2 * 4));
    EXPECT_EQ(tex.data(), tex.pixels().data());
    // Each coverage byte is spread over four channels, 80 becoming 80, 80, 80, 80. The last
    // pixel's 7 is then replaced by the red that was written.
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 80, 80, 80, 80, 255, 255, 255, 255, 255, 0, 0, 255};
    EXPECT_EQ(tex.pixels(), expected);
    EXPECT_EQ(coverage[3], 7) << "the owner's buffer is left alone";
}

TEST(Texture2DBorrow, WritingTakesAPrivateCopyAndLeavesTheSourceAlone) {
    std::vector<uint8_t> source = Pattern(2, 2);
    const std::vector<uint8_t> original = source;
    Texture2D tex(1, 1);
    tex.Borrow(2, 2, source.data());
    const uint8_t red[4] = {255, 0, 0, 255};
    tex.SetPixel(1, 1, red);
    EXPECT_FALSE(tex.borrowing());
    EXPECT_EQ(source, original);
    ASSERT_EQ(tex.pixels().size(), source.size());
    EXPECT_EQ(tex.data(), tex.pixels().data());
    // Pixel (1, 1) starts at byte (1 * 2 + 1) * 4 = 12, so the twelve bytes before it must be
    // plain copies.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(tex.pixels()[i], original[i]) << "byte " << i;
    EXPECT_EQ(tex.pixels()[12], 255);
    EXPECT_EQ(tex.pixels()[13], 0);

    tex.Borrow(2, 2, source.data());
    tex.Resize(3, 1);
    EXPECT_FALSE(tex.borrowing());
    EXPECT_EQ(tex.pixels()[0], original[0]) << "a resize keeps the borrowed bottom row";
    EXPECT_EQ(source, original);
}

TEST(Texture2DBorrow, ANullSourceGoesBackToOwnClearedPixels) {
    std::vector<uint8_t> source = Pattern(2, 2);
    Texture2D tex(1, 1);
    tex.Borrow(2, 2, source.data());
    tex.Borrow(4, 4, nullptr);
    EXPECT_FALSE(tex.borrowing());
    EXPECT_EQ(tex.width(), 4);
    ASSERT_EQ(tex.pixels().size(), size_t(4 * 4 * 4));
    EXPECT_EQ(tex.data(), tex.pixels().data());
}

}  // namespace
}  // namespace rd
