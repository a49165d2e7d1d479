#pragma once
namespace rd {

class GameObject;
class LevelPrimitive;

/// Gives a piece of level geometry its mesh and material (triggers stay invisible).
namespace LevelVisuals {
void AddRenderer(GameObject& object, const LevelPrimitive& primitive);
}

}  // namespace rd
