#pragma once
#include <string>

namespace rd {

/// A field of a save file that could not be taken as written.
struct SaveFieldIssue {
    /// Dotted path: "Gem", "PlayerRank.rank".
    std::string field;
    /// What was wrong and, when the value was still read, as what: "is 7.5; read as 8".
    std::string problem;
    /// The field kept its value because nothing usable was written.
    bool kept = false;
};

}  // namespace rd
