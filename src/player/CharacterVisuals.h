#pragma once
namespace rd {

class GameObject;

/// Dresses a character model: the skin pieces on each body part of the rig.
namespace CharacterVisuals {
void Build(GameObject& model);
}

}  // namespace rd
