#pragma once
namespace rd {

class GameObject;
class LevelPrimitive;

/// Gives a piece of level geometry its collider (static or kinematic, trigger or solid).
namespace LevelPhysics {
void AddCollider(GameObject& object, const LevelPrimitive& primitive);
}

}  // namespace rd
