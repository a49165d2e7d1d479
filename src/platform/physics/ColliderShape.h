#pragma once
// A Bullet shape made from a collider's settings, with whatever data it reads. Internal.
#include <cstddef>
#include <memory>
#include <new>

#include <btBulletCollisionCommon.h>

#include "platform/core/BlockPool.h"

namespace rd {

struct ColliderShape {
    std::unique_ptr<btStridingMeshInterface> mesh;  ///< triangles a mesh shape points into (outlives it)
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  ///< shape frame in the collider's transform frame
    float volume = 0;                                 ///< m³, shares a body's mass among its colliders
    // From the pool, as the Bullet shape is: a body's shapes are made again when its colliders change.
    static void* operator new(std::size_t bytes) {
        if (void* p = BlockPool::Shared().Allocate(bytes)) return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* p) noexcept { BlockPool::Shared().Free(p); }
};

}  // namespace rd
