#include "player/CharacterVisuals.h"

namespace rd::CharacterVisuals {

void Build(GameObject&) {}

}  // namespace rd::CharacterVisuals
