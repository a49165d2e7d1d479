/*
 * Turns UTF-8 into code points in one forward pass, and counts UTF-16 units from that result.
 * Decoding never fails: bad input becomes U+FFFD and the pass goes on.
 */
#include "platform/ui/Utf8.h"

namespace rd::Utf8 {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    Decode(s, out);
    return out;
}

void Decode(std::string_view s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        size_t j = 1;
        for (; j <= size_t(extra); ++j) {
            if (i + j >= s.size()) break;
            unsigned char cc = static_cast<unsigned char>(s[i + j]);
            if ((cc & 0xC0) != 0x80) break;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (j <= size_t(extra)) {  // truncated: skip what was read
            out.push_back(U'\uFFFD');
            // Stops at the byte that broke the sequence, so E2 41 gives U+FFFD and then 'A'.
            i += j;
            continue;
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        bool bad = cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(bad ? U'\uFFFD' : cp);
        i += size_t(extra) + 1;
    }
}

size_t Utf16Length(std::string_view text) {
    size_t n = 0;
    for (char32_t cp : Decode(text)) n += cp > 0xFFFF ? 2 : 1;
    return n;
}

}  // namespace rd::Utf8
