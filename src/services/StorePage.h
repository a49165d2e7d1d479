#pragma once
#include <string>

namespace rd {

/// The game's page in the store.
class StorePage {
public:
    /// "market://details?id=" followed by the package identifier the platform reports.
    static std::string Link();
};

}  // namespace rd
