#pragma once
#include <string>

#include "base/GameTypes.h"

namespace rd {

/// One level of a group: its kind and the name of the scene that holds it.
struct LevelInfo {
    int ID = 0;
    ::rd::TypeLevel TypeLevel = ::rd::TypeLevel::Normal;
    std::string Scene;
};

}  // namespace rd
