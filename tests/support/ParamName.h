#pragma once
// Parts of parameterised test names, so CTest names are readable and the same from build to
// build: letters and digits as they are, anything else folded into "_".
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace rd::test {

/// "top-left pivot" → "top_left_pivot"; an empty text → "Empty".
inline std::string ParamName(std::string_view text) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "Empty" : out;
}

/// 1.5 → "1_5", -150 → "m150".
inline std::string NumberName(double value) {
    char text[32];
    if (value > -1e15 && value < 1e15 && value == double(static_cast<long long>(value)))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%g", value);
    std::string out;
    for (const char* p = text; *p; ++p) out += *p == '-' ? 'm' : (*p == '.' || *p == '+') ? '_' : *p;
    return out;
}

}  // namespace rd::test
