#pragma once
// Enumerator names for messages and data files, on the shared name tables.
#include <string>

#include "base/GameTypes.h"

namespace rd {

/// The enumerator's name, or its decimal value when it names none (a skin id of -1 reads "-1").
template <class E>
std::string NameOrNumber(E value) {
    return EnumName(value);
}

/// The enumerator called `text`; false when none is.
template <class E>
bool ParseEnum(const std::string& text, E& out) {
    return EnumFromName(text, out);
}

}  // namespace rd
