#include "level/LevelPhysics.h"

namespace rd::LevelPhysics {

void AddCollider(GameObject&, const LevelPrimitive&) {}

}  // namespace rd::LevelPhysics
