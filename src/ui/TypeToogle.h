#pragma once
#include <cstdint>

namespace rd {

/// The save flag a switch controls.
enum class TypeToogle : int32_t { TooggleMusic = 0, ToogleSound = 1, ToogleHapic = 2 };

}  // namespace rd
