/*
 * Breaks text into lines and places each glyph's pen inside a rectangle. Layout splits the text at
 * '\n', has BreakParagraph append lines to a shared per-thread list, and then walks that list from
 * the top baseline down. LayoutText runs it once, while BestFitFontSize runs it for a series of
 * trial sizes and also rejects those that had to split a word.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace rd {
namespace {

struct Line {
    size_t begin, end;
    float width;
};

// Trailing spaces are left out, so they neither widen the block nor shift centred and
// right-aligned lines.
float Width(const Font& font, std::u32string_view t, size_t b, size_t e, float size) {
    while (e > b && t[e - 1] == U' ') --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) w += font.Advance(t[i]) * size;
    return w;
}

// Appends at least one line, even for an empty paragraph. With advances of 10 and maxW 35, "ab cd"
// reaches 40 at 'c', so the line ends at the space with width 20 and the next starts at 'c'.
// brokeWord is only ever set, so the caller must start it at false.
void BreakParagraph(const Font& font, std::u32string_view t, size_t ps, size_t pe, float size, bool wrap,
                    float maxW, std::vector<Line>& lines, bool& brokeWord) {
    constexpr float kSlack = 1e-3f;
    size_t lineStart = ps;
    while (true) {
        float lineWidth = 0;
        size_t lastSpace = std::u32string_view::npos;
        size_t i = lineStart;
        bool wrapped = false;
        for (; i < pe; ++i) {
            char32_t c = t[i];
            float adv = font.Advance(c) * size;
            if (c == U' ') {
                lastSpace = i;
                lineWidth += adv;
                continue;
            }
            // A line takes at least one character before it may wrap; without i > lineStart a
            // glyph wider than maxW would loop forever. Spaces never cause a wrap themselves.
            if (wrap && i > lineStart && lineWidth + adv > maxW + kSlack) {
                size_t end =
                    (lastSpace != std::u32string_view::npos && lastSpace > lineStart) ? lastSpace : i;
                if (end == i) brokeWord = true;
                lines.push_back({lineStart, end, Width(font, t, lineStart, end, size)});
                lineStart = end;
                while (lineStart < pe && t[lineStart] == U' ') ++lineStart;
                wrapped = true;
                break;
            }
            lineWidth += adv;
        }
        if (!wrapped) {
            lines.push_back({lineStart, pe, Width(font, t, lineStart, pe, size)});
            return;
        }
        if (lineStart >= pe) return;
    }
}

void Layout(const Font& font, std::u32string_view text, const TextLayoutSettings& s, const Rect& rect,
            bool& brokeWord, TextLayoutResult& r) {
    r.glyphs.clear();
    r.lineWidths.clear();
    r.width = 0;
    r.fontSize = s.fontSize;
    thread_local std::vector<Line> lines;
    lines.clear();
    size_t ps = 0;
    // The end of the text counts as one more line break, so "a\n" gives two lines, and even an
    // empty text gives one; the lines.size() - 1 below relies on that.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            BreakParagraph(font, text, ps, i, s.fontSize, s.wordWrap, rect.width, lines, brokeWord);
            ps = i + 1;
        }
    }
    float asc = font.ascender() * s.fontSize;
    float desc = font.descender() * s.fontSize;
    float lineH = font.lineHeight() * s.fontSize * s.lineSpacing;
    r.height = asc - desc + float(lines.size() - 1) * lineH;
    int a = int(s.alignment);
    // Depends on TextAnchor listing its values row by row: MiddleRight is 5, giving row 1 and
    // column 2.
    int row = a / 3, col = a % 3;
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.center().y + r.height * 0.5f
                           : rect.y + r.height;
    float baseline = top - asc;
    for (const Line& line : lines) {
        r.lineWidths.push_back(line.width);
        r.width = std::max(r.width, line.width);
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.center().x - line.width * 0.5f
                             : rect.x + rect.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = text[i];
            if (c != U' ') r.glyphs.push_back({c, {x, baseline}});
            x += font.Advance(c) * s.fontSize;
        }
        baseline -= lineH;
    }
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                            const Rect& rect) {
    TextLayoutResult r;
    LayoutText(font, text, settings, rect, r);
    return r;
}

void LayoutText(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                const Rect& rect, TextLayoutResult& out) {
    bool broke = false;
    Layout(font, text, settings, rect, broke, out);
}

float BestFitFontSize(const Font& font, std::u32string_view text, TextLayoutSettings s, const Rect& rect,
                      float minSize, float maxSize) {
    auto fits = [&](float size) {
        s.fontSize = size;
        bool broke = false;
        thread_local TextLayoutResult r;
        Layout(font, text, s, rect, broke, r);
        return !broke && r.width <= rect.width + 1e-3f && r.height <= rect.height + 1e-3f;
    };
    int lo = int(std::floor(minSize)), hi = int(std::floor(maxSize));
    // The largest size is tried first because the search below never returns hi.
    if (hi <= lo || fits(float(hi))) return std::max(float(hi), minSize);
    // Largest fitting whole size; the minimum stands when nothing fits.
    while (hi - lo > 1) {
        // From here hi is known not to fit. With limits 10 and 48 the first trial is 29; if it
        // fails, the next is 19, and so on until the two are neighbours.
        int mid = (lo + hi) / 2;
        if (fits(float(mid)))
            lo = mid;
        else
            hi = mid;
    }
    return float(lo);
}

}  // namespace rd
