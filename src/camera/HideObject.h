#pragma once
#include "platform/core/Component.h"

namespace rd {

/// Marks a renderer's object as one the occluder check may hide.
class HideObject : public Component {};

}  // namespace rd
