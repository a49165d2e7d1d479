#pragma once
// Base of the 2D colliders: sensors in a Box2D world (Physics2DWorld) that follow their
// transforms each fixed step: x and y of the world position, rotation about z. The scale is the
// transform's lossyScale (x, y). A new overlap where at least one side is a trigger raises
// OnTriggerEnter2D on the components of both objects, after the step.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace rd {

class Physics2DWorld;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value) { m_isTrigger = value; }
    /// Shape centre in the object's local xy plane (scaled with it).
    const Vector2& offset() const { return m_offset; }
    void SetOffset(const Vector2& o);

    void CopySettingsTo(Component& other) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void MarkShapeDirty() { m_shapeDirty = true; }
    /// The Box2D shape at this scale, centred on `center` (body space).
    virtual void BuildFixture(b2Body& body, const Vector2& scale, const Vector2& center) = 0;

private:
    friend class Physics2DWorld;

    bool m_isTrigger = false;
    Vector2 m_offset{0.0f};

    bool m_registered = false;
    bool m_shapeDirty = true;
    b2Body* m_body = nullptr;
    Vector2 m_seenScale{0.0f};
};

class BoxCollider2D : public Collider2D {
public:
    const Vector2& size() const { return m_size; }
    void SetSize(const Vector2& s);
    void CopySettingsTo(Component& other) const override;

protected:
    void BuildFixture(b2Body& body, const Vector2& scale, const Vector2& center) override;

private:
    Vector2 m_size{1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float r);
    void CopySettingsTo(Component& other) const override;

protected:
    void BuildFixture(b2Body& body, const Vector2& scale, const Vector2& center) override;

private:
    float m_radius = 0.5f;
};

}  // namespace rd
