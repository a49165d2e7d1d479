#pragma once
#include <optional>
#include <string_view>

namespace rd {

/// What the services SDK's dependency check reports; only Available lets the services run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The enumerator's name ("UnavailableMissing").
std::string_view DependencyStatusName(DependencyStatus status);
/// The status of that name; nullopt for any other text.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace rd
