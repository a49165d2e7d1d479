#pragma once
// The look of a level: each primitive drawn with the material its level file names (triggers
// and "Invisible" pieces stay undrawn, bonus doors are tinted glass), scenery that has no
// collision (the tower under the start platform, the crane's jib, springs under bouncers, a
// ground to the horizon, windows, railings, awning stripes, tree crowns), static batching of
// the geometry at start, and the level's own look: sun, sky, a sky-tinted ambient and fog. A run
// that shows nothing (headless) gets none of the scenery.
#include <string>

namespace rd {

struct Color;
class GameObject;
class LevelPrimitive;
struct LevelLookData;

namespace LevelVisuals {
/// Gives a piece of level geometry its mesh and material (triggers stay invisible).
void AddRenderer(GameObject& object, const LevelPrimitive& primitive);
/// Sun, sky, ambient and fog of the level (once per level, under its root).
void AddEnvironment(GameObject& levelRoot, const LevelLookData& look);
/// A door's value label: a world-space text that shows what the door's Text says, smaller and
/// fading with distance, and giving way to a nearer label it would be drawn over (the labels of
/// the rows behind line up with those in front of them).
void AddDoorLabel(GameObject& label);
/// The colour a level material name is drawn with (white for unknown names).
Color MaterialColor(const std::string& material);
}  // namespace LevelVisuals

}  // namespace rd
