#pragma once
// A Bullet shape made from a collider's settings, with whatever data it reads. Internal.
#include <memory>

#include <btBulletCollisionCommon.h>

namespace rd {

struct ColliderShape {
    std::unique_ptr<btStridingMeshInterface> mesh;  ///< triangles a mesh shape points into (outlives it)
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  ///< shape frame in the collider's transform frame
    float volume = 0;                                 ///< m³, shares a body's mass among its colliders
};

}  // namespace rd
