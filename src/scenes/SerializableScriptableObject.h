#pragma once
#include <string>

#include "platform/core/Asset.h"

namespace rd {

/// Base asset with a stored identity.
class SerializableScriptableObject : public Asset {
public:
    const std::string& Guid() const { return _guid; }
    std::string _guid;
};

/// Adds a designer's description (never read by the game).
class DescriptionBaseSO : public SerializableScriptableObject {
public:
    std::string description;
};

}  // namespace rd
