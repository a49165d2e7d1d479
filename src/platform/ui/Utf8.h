#pragma once
// UTF-8 decoding for text labels. Malformed bytes (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) each decode to U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace rd::Utf8 {

std::u32string Decode(std::string_view text);
/// Into `out`, whose storage is reused.
void Decode(std::string_view text, std::u32string& out);
/// Length in 16-bit text units (code points above U+FFFF count twice).
size_t Utf16Length(std::string_view text);

}  // namespace rd::Utf8
