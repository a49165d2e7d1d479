#pragma once
#include <cstdint>

#include "util/SerializedDictionary.h"

namespace rd {

/// Rewarded videos watched per skin (TypeSkin value -> count), in the save record.
class IntIntDictionary : public SerializedDictionary<int32_t, int32_t> {};

}  // namespace rd
