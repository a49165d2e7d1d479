#pragma once
#include <string>

#include "platform/core/Asset.h"

namespace rd {

/// Base of most event channels: an asset shared by a raiser and its listeners.
class EventChannelBaseSO : public Asset {
public:
    std::string description;
};

}  // namespace rd
