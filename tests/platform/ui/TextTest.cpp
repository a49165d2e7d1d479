/*
 * Checks text from bytes to pixels: decoding UTF-8, fetching glyph bitmaps, breaking and aligning
 * lines, and building a label's quads. Layout tests compare against sums of the font's own
 * advances, so they hold for whatever font is loaded. The atlas tests load a separate font and
 * steer time through Font::BeginFrame: a glyph fetched within the last kKeepFrames frames counts
 * as in use and must stay drawable, while space held by others may be taken back. They save glyph
 * pixels early and compare them after the atlas has been put under pressure.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "UITestSupport.h"
#include "platform/assets/AssetFiles.h"
#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"
#include "support/ParamName.h"

namespace rd {
namespace {

class TextTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        font = Font::Default();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use font
        // without checking it.
        ASSERT_NE(font, nullptr);
    }
    // Advances are for a font size of 1, hence the factor. The sum has no kerning, and layout is
    // expected to agree with it.
    float Width(std::u32string_view s, float size) const {
        float w = 0;
        for (char32_t c : s) w += font->Advance(c) * size;
        return w;
    }
    std::shared_ptr<Font> font;
};

struct Utf8Case {
    std::string bytes;
    std::u32string decoded;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().decoded);
}

// Some literals are split because a hex escape takes in as many hex digits as follow: \xB7 with a
// 2 right behind it would be one escape. In the malformed cases a cut-off sequence, an overlong
// form and an encoded surrogate become one U+FFFD as a whole, not one per byte.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"x2", U"x2"},
                                           Utf8Case{"\xC3\xB7"
                                                    "2",
                                                    U"\u00F7"
                                                    U"2"},
                                           Utf8Case{"\xC3\x97"
                                                    "3",
                                                    U"\u00D7"
                                                    U"3"},
                                           Utf8Case{"\xE2\x88\x92", U"\u2212"},
                                           Utf8Case{"\xF0\x9F\x92\x80", U"\U0001F480"},
                                           Utf8Case{"a\x80"
                                                    "b",
                                                    U"a\uFFFD"
                                                    U"b"},
                                           Utf8Case{"\xC3", U"\uFFFD"}, Utf8Case{"\xC0\xAF", U"\uFFFD"},
                                           Utf8Case{"\xED\xA0\x80", U"\uFFFD"}),
                         [](const auto& info) {
                             std::string name = "Bytes";
                             // The unsigned type matters: a negative char would print as FFFFFFC3
                             // and be cut short. The buffer fits an underscore, two digits and the
                             // terminator.
                             for (unsigned char c : info.param.bytes) {
                                 char hex[4];
                                 std::snprintf(hex, sizeof hex, "_%02X", c);
                                 name += hex;
                             }
                             return name;
                         });

// Counts UTF-16 units, not bytes or code points: the divide sign and two digits make 3, and one
// emoji of four bytes makes 2, its surrogate pair.
TEST(Utf8, SixteenBitLengthCountsAstralCodePointsTwice) {
    EXPECT_EQ(Utf8::Utf16Length("\xC3\xB7"
                                "10"),
              3u);
    EXPECT_EQ(Utf8::Utf16Length("\xF0\x9F\x92\x80"), 2u);
    EXPECT_EQ(Utf8::Utf16Length(""), 0u);
}

TEST_F(TextTest, DivideAndTimesSignsHaveGlyphBitmaps) {
    for (char32_t c : {U'\u00F7', U'\u00D7', U'\u2212'}) {
        EXPECT_TRUE(font->HasGlyph(c));
        EXPECT_GT(font->Advance(c), 0);
        const GlyphBitmap& g = font->Glyph(c, 48);
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        // Some atlas pixel of the glyph is lit.
        int lit = 0;
        uint8_t px[4];
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x) {
                font->atlas(g.page).GetPixel(x, y, px);
                // Alpha is the last byte. Half covered or more counts as lit, so an empty or
                // barely touched box does not pass.
                lit += px[3] > 128;
            }
        EXPECT_GT(lit, 10);
    }
}

TEST_F(TextTest, OutlinedGlyphIsLargerByTheStroke) {
    const GlyphBitmap plain = font->Glyph(U'O', 64);
    const GlyphBitmap& stroked = font->Glyph(U'O', 64, 4);
    // The stroke of 4 pixels grows outwards on both sides, which widens the bitmap by 8 and moves
    // its left edge by 4. The tolerances leave room for rounding to whole pixels.
    EXPECT_NEAR(stroked.width, plain.width + 8, 2);
    EXPECT_NEAR(stroked.left, plain.left - 4, 1);
}

TEST_F(TextTest, PensAdvanceByTheGlyphAdvances) {
    TextLayoutSettings s{50, TextAnchor::UpperLeft, false, 1};
    TextLayoutResult r = LayoutText(*font, U"A÷B", s, Rect{0, 0, 1000, 100});
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 0);
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, font->Advance(U'A') * 50);
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, (font->Advance(U'A') + font->Advance(U'\u00F7')) * 50);
    EXPECT_FLOAT_EQ(r.width, Width(U"A÷B", 50));
    // The pen sits on the baseline, one ascender below the top of the rectangle.
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.y, 100 - font->ascender() * 50);
}

TEST_F(TextTest, WordWrapBreaksBetweenWordsWithinTheWidth) {
    TextLayoutSettings s{40, TextAnchor::UpperLeft, true, 1};
    // Wide enough for the longer of the two intended lines, with one unit to spare for rounding.
    // The assertion below makes sure that a third word does not fit, without which the test would
    // prove nothing.
    float w = std::max(Width(U"BREAK ALL", 40), Width(U"THE BONES", 40)) + 1;
    ASSERT_GT(Width(U"BREAK ALL THE", 40), w);
    TextLayoutResult r = LayoutText(*font, U"BREAK ALL THE BONES", s, Rect{0, 0, w, 500});
    ASSERT_EQ(r.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(r.lineWidths[0], Width(U"BREAK ALL", 40));
    EXPECT_FLOAT_EQ(r.lineWidths[1], Width(U"THE BONES", 40));
    for (float lw : r.lineWidths) EXPECT_LE(lw, w);
    // The second line starts at the left edge one line lower.
    const PlacedGlyph& t = r.glyphs[8];
    EXPECT_EQ(t.codepoint, U'T');
    EXPECT_FLOAT_EQ(t.pen.x, 0);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.y - t.pen.y, font->lineHeight() * 40);
}

TEST_F(TextTest, LongWordBreaksBetweenLettersAndNewlinesAlwaysBreak) {
    TextLayoutSettings s{40, TextAnchor::UpperLeft, true, 1};
    TextLayoutResult r = LayoutText(*font, U"WWWWWWWW", s, Rect{0, 0, Width(U"WWW", 40) + 1, 500});
    // Three letters fit on a line, so eight make 3 + 3 + 2.
    EXPECT_EQ(r.lineWidths.size(), 3u);
    s.wordWrap = false;
    // The width of 10 is far too small, yet with wrapping off only the newline may break the text.
    r = LayoutText(*font, U"GOOD!\n+500", s, Rect{0, 0, 10, 500});
    EXPECT_EQ(r.lineWidths.size(), 2u);
}

struct AlignCase {
    TextAnchor anchor;
    float expectX;  // fraction of the free width left of the line
    float expectY;  // fraction of the free height below the block
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, LineSitsWhereTheAnchorSays) {
    const AlignCase& c = GetParam();
    Rect rect{-200, -100, 400, 200};
    TextLayoutSettings s{40, c.anchor, false, 1};
    TextLayoutResult r = LayoutText(*font, U"LEVEL 8", s, rect);
    // Free space is what the text block leaves over in the rectangle. A centred anchor puts half
    // of it on the left, a right one the whole of it.
    float freeW = rect.width - r.width, freeH = rect.height - r.height;
    EXPECT_NEAR(r.glyphs[0].pen.x, rect.x + freeW * c.expectX, 1e-3f);
    // The descender is negative, so adding it goes from the baseline down to the bottom of the
    // block. This works with glyph 0 because the text is a single line.
    float blockBottom = r.glyphs[0].pen.y + font->descender() * 40;
    EXPECT_NEAR(blockBottom, rect.y + freeH * c.expectY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignTest,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 1}, AlignCase{TextAnchor::UpperCenter, 0.5f, 1},
                      AlignCase{TextAnchor::UpperRight, 1, 1}, AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                      AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AlignCase{TextAnchor::MiddleRight, 1, 0.5f}, AlignCase{TextAnchor::LowerLeft, 0, 0},
                      AlignCase{TextAnchor::LowerCenter, 0.5f, 0}, AlignCase{TextAnchor::LowerRight, 1, 0}),
    ([](const auto& info) {
        // Indexed by the anchor's value, so the names must follow the order of TextAnchor.
        static const char* anchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
        return std::string(anchors[int(info.param.anchor)]);
    }));

TEST_F(TextTest, BestFitShrinksTheTextUntilItFits) {
    Canvas* canvas = MakeCanvas();
    // The 200 is the upper limit from which best fit shrinks, down to minFontSize at the least.
    Text* t = AddText(MakeRect("T", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 80}), "EXCELLENT!", 200);
    t->bestFit = true;
    t->minFontSize = 12;
    float size = t->resolvedFontSize();
    EXPECT_LT(size, 200);
    EXPECT_LE(t->Layout().width, 300);
    // One size up would not fit.
    EXPECT_GT(Width(U"EXCELLENT!", size + 1), 300 - 1e-3f);
    // The size must be worked out anew for the shorter text, not kept from the longer one.
    t->SetText("OK");
    EXPECT_GT(t->resolvedFontSize(), size);
}

// Two glyphs give four quads, both outlines first and then both letters. Later quads are drawn on
// top, so the outline of one letter can't cover its neighbour.
TEST_F(TextTest, LabelDrawsOutlineBeneathItsLetters) {
    Canvas* canvas = MakeCanvas();
    Text* t = AddText(MakeRect("T", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 100}), "÷2", 60);
    t->outlineWidth = 5;
    t->outlineColor = Color::Black();
    UIGeometry g;
    t->PopulateGeometry(g, {});
    ASSERT_EQ(g.quads.size(), 4u);
    EXPECT_EQ(g.quads[0].color, Color::Black());
    EXPECT_EQ(g.quads[1].color, Color::Black());
    EXPECT_EQ(g.quads[3].color, Color::White());
    // Quads 0 and 2 belong to the same glyph, and the outlined one must be wider.
    EXPECT_GT(g.quads[0].pos[2].x - g.quads[0].pos[0].x, g.quads[2].pos[2].x - g.quads[2].pos[0].x);
}

/// A font of its own, so the atlas starts empty; the frames are the atlas's own (BeginFrame).
class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(AssetFiles::Path(Font::kDefaultName));
        ASSERT_NE(font, nullptr);
    }
    // Copies the glyph's rectangle out of its page, four bytes a pixel. The copy allows a
    // comparison even after the glyph has moved to another place.
    std::vector<uint8_t> PixelsOf(const GlyphBitmap& g) {
        std::vector<uint8_t> out;
        uint8_t px[4];
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x) {
                font->atlas(g.page).GetPixel(x, y, px);
                out.insert(out.end(), px, px + 4);
            }
        return out;
    }
    /// The n-th of several hundred large glyphs, each a different letter, size or stroke.
    const GlyphBitmap& Big(int n) {
        // The letter changes with each n, the size after 62 and the stroke after 310, so glyphs
        // are distinct for n below 620. For n = 499: letter 3 is D, size 208, stroke 6.
        static const std::u32string letters =
            U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        const int sizes[] = {256, 240, 224, 208, 192};
        const int l = int(letters.size());
        return font->Glyph(letters[size_t(n % l)], sizes[(n / l) % 5], (n / (l * 5)) % 2 * 6);
    }
    /// Fetches the small labels that stay on screen.
    void FetchOnScreen() {
        // The bitmaps are not needed; fetching marks them as used in the current frame.
        for (char32_t c : onScreen) font->Glyph(c, 48);
    }
    std::shared_ptr<Font> font;
    const std::u32string onScreen = U"0123456789$";
};

TEST_F(GlyphAtlasTest, GlyphsInUseKeepTheirPlaceWhileWholePagesComeAndGo) {
    Font::BeginFrame();
    std::vector<GlyphBitmap> first;
    std::vector<std::vector<uint8_t>> pixels;
    for (char32_t c : onScreen) {
        // Stored as a copy, so that the place recorded here can't change along with the atlas's
        // own entry.
        first.push_back(font->Glyph(c, 48));
        pixels.push_back(PixelsOf(first.back()));
    }
    // Far more large glyphs than the atlas holds, in bursts apart in time.
    int next = 0;
    for (int burst = 0; burst < 6; ++burst) {
        // Lets enough frames pass for the previous burst to fall out of use, while the small
        // labels are fetched in each of them and keep their page.
        for (int frame = 0; frame < Font::kKeepFrames; ++frame) {
            Font::BeginFrame();
            FetchOnScreen();
        }
        for (int i = 0; i < 40; ++i) EXPECT_GT(Big(next++).width, 0) << "glyph " << next - 1;
        for (size_t i = 0; i < onScreen.size(); ++i) {
            const GlyphBitmap& now = font->Glyph(onScreen[i], 48);
            EXPECT_EQ(std::tie(now.page, now.x, now.y), std::tie(first[i].page, first[i].x, first[i].y));
            EXPECT_EQ(PixelsOf(now), pixels[i]) << "glyph " << i << " after burst " << burst;
        }
    }
    // Every page was filled, so the bursts only fitted by emptying pages out of use.
    EXPECT_EQ(font->pageCount(), Font::kMaxPages);
}

TEST_F(GlyphAtlasTest, APageIsAsTallAsItsGlyphsNeedAndGrowingKeepsThem) {
    Font::BeginFrame();
    const GlyphBitmap small = font->Glyph(U'7', 48);
    const std::vector<uint8_t> pixels = PixelsOf(small);
    EXPECT_EQ(font->atlas(0).height(), Font::kFirstPageHeight) << "a few labels' glyphs";
    // Read before the large glyphs are fetched, so a change shows that page growth was announced
    // to users of the atlas.
    const uint64_t epoch = Font::AtlasEpoch();
    for (int n = 0; n < 8; ++n) EXPECT_GT(Big(n).width, 0);
    EXPECT_GT(font->atlas(0).height(), Font::kFirstPageHeight);
    EXPECT_LT(font->atlas(0).height(), Font::kPageSize);
    EXPECT_NE(Font::AtlasEpoch(), epoch) << "v coordinates changed with the height";
    const GlyphBitmap& again = font->Glyph(U'7', 48);
    // The place in pixels must survive the growth, though the texture coordinates made from it do
    // not.
    EXPECT_EQ(std::tie(again.page, again.x, again.y), std::tie(small.page, small.x, small.y));
    EXPECT_EQ(PixelsOf(again), pixels);
}

TEST_F(GlyphAtlasTest, WhenGlyphsInUseFillTheAtlasNewOnesAreNotDrawnAndNothingIsLost) {
    LogCapture log;
    Font::BeginFrame();
    // The reference shows the atlas's entry as it is later, and the copy what it was at the start;
    // the two are compared once the atlas is full.
    const GlyphBitmap& held = Big(0);
    const GlyphBitmap copy = held;
    const std::vector<uint8_t> pixels = PixelsOf(held);
    int placed = 0, unplaced = 0;
    // This happens within a single frame, so each glyph already placed is in use and none may be
    // evicted. A glyph that found no room comes back with a width of 0.
    for (int n = 1; n < 500; ++n) (Big(n).width > 0 ? placed : unplaced)++;
    EXPECT_GT(placed, 60);
    EXPECT_GT(unplaced, 0);
    // One warning for the whole episode, however many glyphs go without a place.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    // The glyph fetched first is still where it was, with its pixels.
    EXPECT_EQ(std::tie(held.page, held.x, held.y, held.width),
              std::tie(copy.page, copy.x, copy.y, copy.width));
    EXPECT_EQ(PixelsOf(held), pixels);
    // Once out of use, their pages make room again.
    for (int frame = 0; frame < Font::kKeepFrames; ++frame) Font::BeginFrame();
    // This glyph was also asked for while the atlas was full, so an empty result from then must
    // not be remembered for good.
    EXPECT_GT(Big(499).width, 0);
}

TEST_F(GlyphAtlasTest, GlyphsInUseSpreadOverEveryPageArePackedTighterToMakeRoom) {
    LogCapture log;
    Font::BeginFrame();
    std::vector<int> placed;
    for (int n = 0; n < 300; ++n)
        if (Big(n).width > 0) placed.push_back(n);
    ASSERT_EQ(font->pageCount(), Font::kMaxPages);
    // Every fourth glyph stays on screen, so no page is ever wholly out of use.
    std::vector<const GlyphBitmap*> onScreen;
    std::vector<std::vector<uint8_t>> pixels;
    for (size_t i = 0; i < placed.size(); i += 4) {
        // Keeps the address of the entry itself. Moving a glyph must update that entry in place,
        // which the last loop checks.
        onScreen.push_back(&Big(placed[i]));
        pixels.push_back(PixelsOf(*onScreen.back()));
    }
    for (int frame = 0; frame < Font::kKeepFrames; ++frame) {
        Font::BeginFrame();
        // Three in four glyphs are left to fall out of use, which leaves holes in the pages but no
        // empty page.
        for (size_t i = 0; i < placed.size(); i += 4) Big(placed[i]);
    }
    const uint64_t epoch = Font::AtlasEpoch();
    // Thirty new glyphs fit only if the ones in use are moved together to close the holes.
    for (int n = 300; n < 330; ++n) EXPECT_GT(Big(n).width, 0) << "glyph " << n;
    EXPECT_NE(Font::AtlasEpoch(), epoch) << "glyphs moved, so draw lists are built again";
    for (size_t k = 0; k < onScreen.size(); ++k) {
        const GlyphBitmap& now = Big(placed[k * 4]);
        EXPECT_EQ(&now, onScreen[k]) << "the cached glyph itself, not a copy";
        // The place may differ now, so the pixels are read from wherever the entry points and must
        // match the saved ones.
        EXPECT_EQ(PixelsOf(now), pixels[k]) << "glyph " << placed[k * 4];
    }
}

}  // namespace
}  // namespace rd
