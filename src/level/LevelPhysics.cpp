/*
 * Builds the physics side of a level piece from its LevelPrimitive data. AddCollider picks a box
 * collider or a generated convex mesh by shape, then sets trigger state and bounciness, and adds a
 * body if the piece is not static. The object's tag is read here, so it must be set before the
 * call.
 */
#include "level/LevelPhysics.h"

#include <cmath>
#include <string>

#include "level/GameLayers.h"
#include "level/LevelPrimitive.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace rd {

namespace {

constexpr int kCylinderSides = 16;

/// A wedge filling the box of `size` centred on the origin: height 0 at -z, size.y at +z.
std::shared_ptr<const PhysicsMesh> RampMesh(const Vector3& size) {
    Vector3 h = size * 0.5f;
    // Corners 0 to 3 are the bottom face, and 4 and 5 the top edge at +z. A size of {4, 2, 6}
    // slopes from y = -1 at z = -3 to y = 1 at z = 3.
    std::vector<Vector3> v = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                              {-h.x, -h.y, h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
    std::vector<uint32_t> i = {0, 2, 1, 0, 3, 2,   // bottom
                               3, 4, 5, 3, 5, 2,   // back wall at +z
                               0, 1, 5, 0, 5, 4,   // slope
                               0, 4, 3, 1, 2, 5};  // sides
    return PhysicsMesh::Create(std::move(v), std::move(i));
}

/// An upright prism of kCylinderSides sides: size.x across, size.y tall.
std::shared_ptr<const PhysicsMesh> CylinderMesh(const Vector3& size) {
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    for (int k = 0; k < kCylinderSides; ++k) {
        float a = 2.0f * Mathf::PI * float(k) / kCylinderSides;
        // Each side adds a bottom and then a top vertex, so bottoms have even indices and tops odd
        // ones; the triangles below rely on this.
        v.push_back({rx * std::cos(a), -hy, rz * std::sin(a)});
        v.push_back({rx * std::cos(a), hy, rz * std::sin(a)});
    }
    const uint32_t n = kCylinderSides;
    for (uint32_t k = 0; k < n; ++k) {
        // The modulo closes the ring: for k = 15, b0 is 30 and b1 is 0 again.
        uint32_t b0 = 2 * k, t0 = b0 + 1, b1 = 2 * ((k + 1) % n), t1 = b1 + 1;
        idx.insert(idx.end(), {b0, t0, t1, b0, t1, b1});
        // Both caps are fans around vertices 0 and 1. The first and last sides already touch those
        // vertices and would give triangles without area, so 14 triangles cover each 16-sided cap.
        if (k > 0 && k + 1 < n) idx.insert(idx.end(), {0, b1, b0, 1, t0, t1});
    }
    return PhysicsMesh::Create(std::move(v), std::move(idx));
}

bool IsTriggerTag(const std::string& tag) {
    return tag == Tag::FinalPlane || tag == Tag::FinishEnteredTrigger || tag == Tag::DoorBonus;
}

}  // namespace

void LevelPhysics::AddCollider(GameObject& object, const LevelPrimitive& primitive) {
    // Returns before the body is added too, so a moving piece without a collider gets no
    // Rigidbody.
    if (!primitive.hasCollider) return;
    Collider* collider = nullptr;
    // Each shape must assign `collider`, which is used without a null check after the switch.
    switch (primitive.shape) {
        case PrimitiveShape::Box: {
            auto* box = object.AddComponent<BoxCollider>();
            box->SetSize(primitive.size);
            collider = box;
            break;
        }
        case PrimitiveShape::Ramp:
        case PrimitiveShape::Cylinder: {
            auto* mesh = object.AddComponent<MeshCollider>();
            mesh->SetSharedMesh(primitive.shape == PrimitiveShape::Ramp ? RampMesh(primitive.size)
                                                                        : CylinderMesh(primitive.size));
            mesh->SetConvex(true);
            collider = mesh;
            break;
        }
    }
    // These tags make the piece a trigger even when its data says solid.
    collider->SetIsTrigger(primitive.isTrigger || IsTriggerTag(object.tag()));
    if (object.CompareTag(Tag::Bouncer)) collider->SetBounciness(0.3f);
    // A kinematic body is moved by code and not by forces, so the piece can move without falling
    // or being pushed away.
    if (!primitive.isStatic) {
        RigidbodyDef def;
        def.isKinematic = true;
        object.AddComponent<Rigidbody>(def);
    }
}

}  // namespace rd
