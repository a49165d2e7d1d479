#include "level/LevelVisuals.h"

namespace rd::LevelVisuals {

void AddRenderer(GameObject&, const LevelPrimitive&) {}

}  // namespace rd::LevelVisuals
