/*
 * Turns overlaps between registered Collider2Ds into OnTriggerEnter2D calls. Step copies each
 * transform into its Box2D body and steps the world, during which the contact listener queues new
 * pairs through OnBegin; Send then calls both objects of a pair if at least one collider is a
 * trigger. Pairs and targets are held as handles, because a callback may destroy something named
 * later in the queue. Add creates a bare body, and its fixture is built in the next Step.
 */
#include "platform/physics/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

namespace rd {

class ContactListener2D : public b2ContactListener {
public:
    explicit ContactListener2D(Physics2DWorld& world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override {
        auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
        if (a && b && a != b) m_world.OnBegin(*a, *b);
    }

private:
    Physics2DWorld& m_world;
};

Physics2DWorld::Physics2DWorld(Engine& engine) : m_engine(engine) {
    m_world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    m_listener = std::make_unique<ContactListener2D>(*this);
    m_world->SetContactListener(m_listener.get());
    m_begun.reserve(16);
    m_events.reserve(16);
    m_targets.reserve(16);
    // After the 3D world (order 0).
    m_systemId = m_engine.AddSystem(
        EnginePhase::FixedStep, [this] { Step(); }, 10);
}

Physics2DWorld::~Physics2DWorld() {
    // The system goes first so no Step can run during teardown; the colliders follow while the
    // b2World that owns their bodies still exists.
    m_engine.RemoveSystem(m_systemId);
    while (!m_colliders.empty()) Remove(*m_colliders.back());
    m_world->SetContactListener(nullptr);
}

void Physics2DWorld::Add(Collider2D& c) {
    if (c.m_registered) return;
    c.m_registered = true;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.fixedRotation = true;
    c.m_body = m_world->CreateBody(&def);
    c.m_shapeDirty = true;
    m_colliders.push_back(&c);
}

void Physics2DWorld::Remove(Collider2D& c) {
    if (!c.m_registered) return;
    c.m_registered = false;
    if (c.m_body) m_world->DestroyBody(c.m_body);
    c.m_body = nullptr;
    m_colliders.erase(std::find(m_colliders.begin(), m_colliders.end(), &c));
}

void Physics2DWorld::OnBegin(Collider2D& a, Collider2D& b) {
    m_begun.push_back({a.GetHandle(), b.GetHandle()});
}

void Physics2DWorld::Step() {
    for (Collider2D* c : m_colliders) {
        Transform& t = c->transform();
        Vector3 s = t.lossyScale();
        Vector2 scale(s.x, s.y);
        // Rebuilt only on a change: destroying a fixture also ends its contacts, so a pair that
        // still overlaps begins again.
        if (c->m_shapeDirty || scale != c->m_seenScale) {
            while (b2Fixture* f = c->m_body->GetFixtureList()) c->m_body->DestroyFixture(f);
            c->BuildFixture(*c->m_body, scale, c->m_offset * scale);
            c->m_seenScale = scale;
            c->m_shapeDirty = false;
        }
        Vector3 p = t.position();
        // The angle is that of the rotated x axis seen in the XY plane: a quarter turn about z
        // gives (0, 1, 0), and atan2(1, 0) is pi/2.
        Vector3 x = t.rotation() * Vector3(1, 0, 0);
        c->m_body->SetTransform(b2Vec2(p.x, p.y), std::atan2(x.y, x.x));
        // Velocity left from the last step would carry the body away from its transform during the
        // solve.
        c->m_body->SetLinearVelocity(b2Vec2(0, 0));
        c->m_body->SetAngularVelocity(0);
    }
    m_begun.clear();
    m_world->Step(Time::fixedDeltaTime(), 1, 1);
    m_events.swap(m_begun);
    m_begun.clear();

    auto live = [](ObjectHandle h) -> Collider2D* {
        auto* c = static_cast<Collider2D*>(Object::Resolve(h));
        if (!c || !c->m_registered || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy())
            return nullptr;
        return c;
    };
    for (const Pair& p : m_events) {
        Collider2D* a = live(p.a);
        Collider2D* b = live(p.b);
        if (!a || !b || (!a->isTrigger() && !b->isTrigger())) continue;
        Send(*a, *b);
        // The first callback may have destroyed or unregistered either collider, so both are
        // resolved again before the other side is told.
        a = live(p.a);
        b = live(p.b);
        if (a && b) Send(*b, *a);
    }
    m_events.clear();
}

void Physics2DWorld::Send(Collider2D& self, Collider2D& other) {
    ObjectHandle otherHandle = other.GetHandle();
    // Handles are copied first, since a callback may add or remove components while the list is
    // being walked.
    m_targets.clear();
    for (const auto& c : self.gameObject().components()) m_targets.push_back(c->GetHandle());
    for (ObjectHandle h : m_targets) {
        auto* c = static_cast<Component*>(Object::Resolve(h));
        auto* o = static_cast<Collider2D*>(Object::Resolve(otherHandle));
        if (!o) return;
        if (!c || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy()) continue;
        Engine::Guard(c, "OnTriggerEnter2D", [c, o] { c->OnTriggerEnter2D(*o); });
    }
}

}  // namespace rd
