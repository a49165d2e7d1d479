/*
 * Turns the settings of 2D colliders into Box2D fixtures and keeps the colliders listed with the
 * world module while they are enabled. The setters for offset, size and radius store a value and
 * flag the shape dirty; BuildFixture reads the stored values when it is called. Each fixture
 * carries a Collider2D pointer in its user data, which leads from Box2D back to the component.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics2DWorld.h"

namespace rd {
namespace {
constexpr float kMinSize = 1e-3f;
Physics2DWorld* FindWorld() {
    Engine* e = Engine::I();
    return e ? e->FindModule<Physics2DWorld>() : nullptr;
}
b2FixtureDef SensorDef(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 1.0f;
    return def;
}
}  // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    if (m_registered)
        if (Physics2DWorld* w = FindWorld()) w->Remove(*this);
}

void Collider2D::OnEnable() {
    if (Engine* e = Engine::I()) e->GetModule<Physics2DWorld>().Add(*this);
}

void Collider2D::OnDisable() {
    if (Physics2DWorld* w = FindWorld()) w->Remove(*this);
}

void Collider2D::OnDestroy() {
    OnDisable();
}

void Collider2D::SetOffset(const Vector2& o) {
    m_offset = o;
    MarkShapeDirty();
}

void Collider2D::CopySettingsTo(Component& other) const {
    if (auto* o = dynamic_cast<Collider2D*>(&other)) {
        o->SetIsTrigger(m_isTrigger);
        o->SetOffset(m_offset);
    }
}

void BoxCollider2D::SetSize(const Vector2& s) {
    m_size = glm::abs(s);
    MarkShapeDirty();
}

void BoxCollider2D::CopySettingsTo(Component& other) const {
    Collider2D::CopySettingsTo(other);
    if (auto* o = dynamic_cast<BoxCollider2D*>(&other)) o->SetSize(m_size);
}

void BoxCollider2D::BuildFixture(b2Body& body, const Vector2& scale, const Vector2& center) {
    // SetAsBox takes half extents: size 1 at scale -3 gives 1.5. A zero scale gives kMinSize, as a
    // polygon needs some area.
    Vector2 half = glm::max(glm::abs(m_size * scale) * 0.5f, Vector2(kMinSize));
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
    b2FixtureDef def = SensorDef(shape);
    // CreateFixture clones the shape, so the locals may go out of scope. The cast to the base
    // comes before the integer, so the value must be read back as a Collider2D*.
    body.CreateFixture(&def)->GetUserData().pointer =
        reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
}

void CircleCollider2D::SetRadius(float r) {
    m_radius = std::abs(r);
    MarkShapeDirty();
}

void CircleCollider2D::CopySettingsTo(Component& other) const {
    Collider2D::CopySettingsTo(other);
    if (auto* o = dynamic_cast<CircleCollider2D*>(&other)) o->SetRadius(m_radius);
}

void CircleCollider2D::BuildFixture(b2Body& body, const Vector2& scale, const Vector2& center) {
    b2CircleShape shape;
    // A circle can't stretch, so the larger axis wins: radius 0.5 at scale (2, -3) gives 1.5.
    shape.m_radius = std::max(m_radius * std::max(std::abs(scale.x), std::abs(scale.y)), kMinSize);
    shape.m_p.Set(center.x, center.y);
    b2FixtureDef def = SensorDef(shape);
    body.CreateFixture(&def)->GetUserData().pointer =
        reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
}

}  // namespace rd
