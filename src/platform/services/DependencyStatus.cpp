/*
 * Converts dependency statuses to names and back through one table.
 */
#include "platform/services/DependencyStatus.h"

#include <array>

namespace rd {
namespace {

// The order must match the enum, since a name's position is its status: index 3 is
// UnavailableMissing in both directions.
constexpr std::array<std::string_view, 8> kNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther",
};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    size_t i = size_t(status);
    // A value outside the table reads as the catch-all name.
    return i < kNames.size() ? kNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return DependencyStatus(i);
    return std::nullopt;
}

}  // namespace rd
