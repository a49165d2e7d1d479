#pragma once
// Helpers shared by the physics tests: scene pieces and a recorder of contact callbacks.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace rd::test {

/// Every contact callback its object receives, with what the receiver saw at that moment.
class ContactRecorder : public Behaviour {
public:
    struct Hit {
        Ref<Collider> other;
        Ref<Rigidbody> otherBody;
        GameObject* otherObject = nullptr;
        Vector3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
        Vector3 ownVelocity{0.0f};  ///< this object's (or its parent's) body velocity inside the callback
        float time = 0;
    };
    std::vector<Hit> collisions;
    std::vector<Ref<Collider>> triggers;
    std::vector<Ref<Collider2D>> triggers2D;

    void OnCollisionEnter(const Collision& c) override {
        Hit h;
        h.other = c.collider;
        h.otherBody = c.rigidbody;
        h.otherObject = c.gameObject;
        h.point = c.GetContact(0).point;
        h.normal = c.GetContact(0).normal;
        h.relativeVelocity = c.relativeVelocity;
        if (auto* rb = GetComponentInParent<Rigidbody>()) h.ownVelocity = rb->velocity();
        h.time = Time::time();
        collisions.push_back(h);
    }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    void OnTriggerEnter2D(Collider2D& other) override { triggers2D.push_back(&other); }

    int CollisionsWith(const GameObject* o) const {
        int n = 0;
        for (const Hit& h : collisions) n += h.otherObject == o;
        return n;
    }
};

class PhysicsTest : public EngineFixture {
protected:
    /// A box; static when def is null.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const RigidbodyDef* def = nullptr, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (def) go->AddComponent<Rigidbody>(*def);
        return go;
    }
    /// A 40 x 1 x 40 static slab whose top is at y = top.
    GameObject* Ground(float top = 0.0f, int layer = 0) {
        return Box("Ground", Vector3(0, top - 0.5f, 0), Vector3(40, 1, 40), nullptr, layer);
    }
    template <class T>
    static T* Add(GameObject* go) {
        return go->AddComponent<T>();
    }
    /// Runs whole frames until n more fixed steps have run.
    void RunSteps(int n) {
        double end = Time::fixedTime() + 0.02 * n - 1e-6;
        while (double(Time::fixedTime()) < end) engine->Frame();
    }
};

}  // namespace rd::test
