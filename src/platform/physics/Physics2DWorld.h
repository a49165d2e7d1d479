#pragma once
// The 2D trigger world on Box2D, a FixedStep system that runs after the 3D physics step. Each
// step every Collider2D's body is placed at its transform, Box2D finds the overlaps, and new
// overlaps are dispatched after the step in the order Box2D reported them. Bodies are dynamic
// sensors without gravity (Box2D never pairs two kinematic bodies); they are placed, never
// simulated.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

class b2World;

namespace rd {

class Collider2D;
class ContactListener2D;

class Physics2DWorld final : public EngineModule {
public:
    explicit Physics2DWorld(Engine& engine);
    ~Physics2DWorld() override;

    void Step();

    void Add(Collider2D& c);
    void Remove(Collider2D& c);

    /// Called by Box2D's contact listener.
    void OnBegin(Collider2D& a, Collider2D& b);

private:
    struct Pair {
        ObjectHandle a, b;
    };
    void Send(Collider2D& self, Collider2D& other);

    Engine& m_engine;
    int m_systemId = 0;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactListener2D> m_listener;
    std::vector<Collider2D*> m_colliders;
    std::vector<Pair> m_begun;
    std::vector<Pair> m_events;
    std::vector<ObjectHandle> m_targets;
};

}  // namespace rd
