#pragma once
// An enumerator's name, or its decimal value when it names none (a skin id of -1 reads "-1").
#include <string>

#include "core/GameTypes.h"

namespace rd {

template <class E>
std::string NameOrNumber(E value) {
    std::string name(EnumName(value));
    return name.empty() ? std::to_string(int(value)) : name;
}

/// Parses an enumerator name of E whose values run from `first` to `last`; false when none matches.
template <class E>
bool ParseEnum(const std::string& text, E& out, int first, int last) {
    for (int v = first; v <= last; ++v) {
        if (EnumName(E(v)) == text) {
            out = E(v);
            return true;
        }
    }
    return false;
}

}  // namespace rd
