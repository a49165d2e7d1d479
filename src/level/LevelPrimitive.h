#pragma once
// The data of one piece of level geometry, read from the level file. The physics and render
// integration turn it into a collider and a renderer.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

enum class PrimitiveShape { Box, Ramp, Cylinder };

class LevelPrimitive : public Behaviour {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    /// Full extents in world units, centred on the object like a box (a cylinder: diameter x
    /// height x diameter; a ramp is a wedge whose top rises along +z from the bottom face at -z
    /// to size.y above it at +z).
    Vector3 size{1.0f};
    std::string material;
    bool isTrigger = false;
    bool isStatic = true;
    bool hasCollider = true;  ///< false: scenery that is only drawn
};

}  // namespace rd
