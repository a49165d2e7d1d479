#pragma once
// Bounds is shared by rendering and physics; it lives with the core math.
#include "platform/core/Bounds.h"
