#pragma once
// The ragdoll rig and the two characters as the data folder gives them.
#include <vector>

#include "base/GameTypes.h"
#include "platform/core/Math.h"

namespace rd {

/// One body part of the ragdoll rig (data/characters.json "Rig.Parts").
struct RigPartData {
    TypeBone bone = TypeBone::Pelvic;
    int parent = -1;         ///< index of the parent part; -1: the model (the root, Pelvic)
    Vector3 position{0.0f};  ///< joint point in the parent's space, units
    float mass = 1;          ///< mass units
    float radius = 0.1f;     ///< capsule, units
    float height = 0.4f;     ///< capsule including both caps, units
    int direction = 1;       ///< capsule axis: 0 x, 1 y, 2 z
    Vector3 center{0.0f};    ///< capsule centre in the part's space
    bool hinge = false;      ///< joint to the parent: hinge (elbow, knee) or cone-twist
    Vector3 axis{0, 1, 0};   ///< twist or hinge axis in the part's space
    Vector3 swingAxis{0, 0, 1};
    float twistLow = -20, twistHigh = 20, swing1 = 30, swing2 = 30;  ///< cone-twist, degrees
    float hingeMin = 0, hingeMax = 0;                                ///< hinge, degrees
};

/// data/characters.json: the rig, the walking character and the bonus-level character.
struct CharacterData {
    std::vector<RigPartData> parts;  ///< parents before children
    float drag = 0;                  ///< 1/s
    float angularDrag = 0.05f;       ///< 1/s
    // Walking character.
    float controllerHeight = 1.8f, controllerRadius = 0.3f, stepOffset = 0.3f, slopeLimit = 45;
    float speedMove = 3;
    float speedMoveFall = 240;
    float speedChangeVelFall = 0.5f;
    float forceStartFall = 1000;
    float forceWhenCollision = 500;
    // Bonus-level character.
    Vector3 bonusPosition{0, 1, 0};
    float speedMoveVer = 8, speedMoveHor = 0.3f, speedMoveUp = 3, thresoldMoveUp = 7.5f;
    Vector2 clampX{-5, 5};
};

}  // namespace rd
