#pragma once
#include "base/Singleton.h"

namespace rd {

/// Present for scenes that expect it; the game produces no vibration.
class HapticManager : public Singleton<HapticManager> {};

}  // namespace rd
