// The primitive and mesh colliders: settings and their Bullet shapes.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace rd {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinSize = 1e-3f;   // m; smaller shapes are clamped
constexpr btScalar kMargin = 0.04;  // Bullet's default collision margin (m)

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// Takes ownership of `shape`. The centre is scaled with its sign, unlike the sizes, so a mirrored
// object has its shape on the other side: centre (1, 0, 0) at scale (-2, 1, 1) lands at (-2, 0,
// 0).
std::unique_ptr<ColliderShape> MakeShape(btCollisionShape* shape, const Vector3& center, const Vector3& scale,
                                         float volume) {
    auto cs = std::make_unique<ColliderShape>();
    cs->shape.reset(shape);
    cs->offset = btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
    cs->volume = volume;
    return cs;
}

}  // namespace

// BoxCollider ---------------------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& c) {
    m_center = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& s) {
    m_size = glm::abs(s);
    MarkShapeDirty();
}

void BoxCollider::CopySettingsTo(Component& other) const {
    // The base settings go over first, whatever kind of collider `other` is. The rest go through
    // the setters, which also flag the target's shape dirty.
    Collider::CopySettingsTo(other);
    if (auto* o = dynamic_cast<BoxCollider*>(&other)) {
        o->SetCenter(m_center);
        o->SetSize(m_size);
    }
}

// The unnamed flag asks for a convex shape; a box is one already, so it changes nothing here.
std::unique_ptr<ColliderShape> BoxCollider::CreateShape(const Vector3& scale, bool) const {
    Vector3 half = glm::max(glm::abs(m_size * scale) * 0.5f, Vector3(kMinSize));
    auto* box = new btBoxShape(ToBt(half));
    // The margin lies inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // Half extents of 0.05 on the thinnest side are below 0.08, so the margin becomes 0.025 and a
    // core is left inside it.
    if (smallest < 2 * kMargin) box->setMargin(smallest * 0.5f);
    // The volume comes from the clamped half extents, so a flat box still has some: (0.5, 0.5,
    // 0.001) gives 0.002.
    return MakeShape(box, m_center, scale, 8.0f * half.x * half.y * half.z);
}

// SphereCollider ------------------------------------------------------------------------------

void SphereCollider::SetCenter(const Vector3& c) {
    m_center = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    m_radius = std::abs(r);
    MarkShapeDirty();
}

void SphereCollider::CopySettingsTo(Component& other) const {
    Collider::CopySettingsTo(other);
    if (auto* o = dynamic_cast<SphereCollider*>(&other)) {
        o->SetCenter(m_center);
        o->SetRadius(m_radius);
    }
}

std::unique_ptr<ColliderShape> SphereCollider::CreateShape(const Vector3& scale, bool) const {
    // Uneven scale can't make an ellipsoid, so the largest axis sets the radius: 0.5 at scale (1,
    // -4, 2) gives 2.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    float r = std::max(m_radius * s, kMinSize);
    return MakeShape(new btSphereShape(r), m_center, scale, 4.0f / 3.0f * kPi * r * r * r);
}

// CapsuleCollider -----------------------------------------------------------------------------

void CapsuleCollider::SetCenter(const Vector3& c) {
    m_center = c;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    m_radius = std::abs(r);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    m_height = std::abs(h);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // Keeps the axis a valid index for scale[a] in CreateShape: 5 becomes 2, -1 becomes 0.
    m_direction = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

void CapsuleCollider::CopySettingsTo(Component& other) const {
    Collider::CopySettingsTo(other);
    if (auto* o = dynamic_cast<CapsuleCollider*>(&other)) {
        o->SetCenter(m_center);
        o->SetRadius(m_radius);
        o->SetHeight(m_height);
        o->SetDirection(m_direction);
    }
}

// The height counts both round caps, while Bullet wants only the cylinder between them. Along Y
// with radius 0.5, height 2 and scale (1, 2, 3), the radius is 1.5, the full height 4 and the
// cylinder 1.
std::unique_ptr<ColliderShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) const {
    const int a = m_direction;
    // The radius follows the two axes across the capsule; the scale along it affects only the
    // height.
    float radialScale = a == X   ? MaxAbs(scale.y, scale.z)
                        : a == Y ? MaxAbs(scale.x, scale.z)
                                 : MaxAbs(scale.x, scale.y);
    float r = std::max(m_radius * radialScale, kMinSize);
    float h = m_height * std::abs(scale[a]);
    float cylinder = std::max(h - 2 * r, 0.0f);
    float volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
    btCollisionShape* shape = nullptr;
    // When the caps meet or overlap, only a sphere is left. Radius 0.5 with height 0.8 gives -0.2,
    // clamped to 0, and the volume above shrinks to the sphere's as well.
    if (cylinder <= 0)
        shape = new btSphereShape(r);
    else if (a == X)
        shape = new btCapsuleShapeX(r, cylinder);
    else if (a == Y)
        shape = new btCapsuleShape(r, cylinder);
    else
        shape = new btCapsuleShapeZ(r, cylinder);
    return MakeShape(shape, m_center, scale, volume);
}

// MeshCollider --------------------------------------------------------------------------------

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    m_mesh = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    SetSharedMesh(PhysicsMesh::Create(std::move(vertices), std::move(indices)));
}

void MeshCollider::SetConvex(bool value) {
    m_convex = value;
    MarkShapeDirty();
}

void MeshCollider::CopySettingsTo(Component& other) const {
    Collider::CopySettingsTo(other);
    if (auto* o = dynamic_cast<MeshCollider*>(&other)) {
        // Both colliders then share one mesh; its vertices aren't copied.
        o->SetSharedMesh(m_mesh);
        o->SetConvex(m_convex);
    }
}

// Returns null when there is no usable geometry, so callers must check. `convex` is the caller's
// demand for a hull and m_convex the collider's own setting; either one gives a hull, and the
// warning appears only when the caller forced it.
std::unique_ptr<ColliderShape> MeshCollider::CreateShape(const Vector3& scale, bool convex) const {
    if (!m_mesh || m_mesh->vertices.empty()) return nullptr;
    const auto& v = m_mesh->vertices;
    // The bounds start inside out, so the first vertex sets both corners.
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Vector3& p : v) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    // A flat mesh has no extent on one axis; the clamp keeps the hull's volume estimate above
    // zero.
    Vector3 ext = glm::max(hi - lo, Vector3(kMinSize));
    if (m_convex || convex) {
        if (convex && !m_convex)
            Log::Warning("MeshCollider on '" + gameObject().name() +
                         "' under a rigidbody is used as its convex hull.");
        auto* hull = new btConvexHullShape();
        // Passing false puts off the bounds update, which then runs once after the last point
        // instead of once per point.
        for (const Vector3& p : v) hull->addPoint(ToBt(p * scale), false);
        hull->recalcLocalAabb();
        // Bullet adds a hull's margin outside its points, so a value below kMargin keeps the
        // surface nearer the mesh.
        hull->setMargin(0.01f);
        // A hull's volume is taken as half its box: enough to share mass among colliders.
        return MakeShape(hull, Vector3(0.0f), scale, 0.5f * ext.x * ext.y * ext.z);
    }
    const auto& idx = m_mesh->indices;
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    int triangles = 0;
    // One or two indices left over at the end are dropped: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A bad index costs only its own triangle; without the test, v would be read past its end.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
        mesh->addTriangle(ToBt(v[idx[i]] * scale), ToBt(v[idx[i + 1]] * scale), ToBt(v[idx[i + 2]] * scale),
                          false);
        ++triangles;
    }
    // Counts the triangles really added, since a list full of bad indices would otherwise build a
    // tree over nothing.
    if (triangles == 0) return nullptr;
    // The shape keeps a plain pointer to the mesh, so the mesh must move into the same
    // ColliderShape. The move leaves its address unchanged. Volume 0 means a triangle surface adds
    // nothing to a volume sum.
    auto cs = MakeShape(new btBvhTriangleMeshShape(mesh.get(), true), Vector3(0.0f), scale, 0.0f);
    cs->mesh = std::move(mesh);
    return cs;
}

}  // namespace rd
