#include "core/Static.h"
