// One fixed step of the 3D world with a falling ragdoll: 11 capsules on cone-twist and hinge
// joints (continuous collision, as the game's bones) tumbling down 60 static boxes. The rag is
// put back at the top every 3 s of game time, outside the timed region.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rd {
namespace {

struct Bone {
    const char* name;
    int parent;            ///< index, -1 for the root
    Vector3 position;      ///< world, m
    float radius, height;  ///< m
    int axis;              ///< capsule direction
    bool hinge;
};

// A standing rig about 1.8 m tall with its hips at the origin.
const Bone kBones[11] = {
    {"Pelvic", -1, {0, 0, 0}, 0.15f, 0.45f, 0, false},
    {"Ribs", 0, {0, 0.45f, 0}, 0.17f, 0.55f, 1, false},
    {"Skull", 1, {0, 0.95f, 0}, 0.12f, 0.3f, 1, false},
    {"Hand_Left_1", 1, {-0.4f, 0.6f, 0}, 0.06f, 0.35f, 0, false},
    {"Hand_Left_2", 3, {-0.75f, 0.6f, 0}, 0.05f, 0.35f, 0, true},
    {"Hand_Right_1", 1, {0.4f, 0.6f, 0}, 0.06f, 0.35f, 0, false},
    {"Hand_Right_2", 5, {0.75f, 0.6f, 0}, 0.05f, 0.35f, 0, true},
    {"Leg_Left_1", 0, {-0.12f, -0.35f, 0}, 0.08f, 0.5f, 1, false},
    {"Leg_Left_2", 7, {-0.12f, -0.8f, 0}, 0.06f, 0.5f, 1, true},
    {"Leg_Right_1", 0, {0.12f, -0.35f, 0}, 0.08f, 0.5f, 1, false},
    {"Leg_Right_2", 9, {0.12f, -0.8f, 0}, 0.06f, 0.5f, 1, true},
};

const Vector3 kDropPoint(0.3f, 66.0f, 0.2f);

class Scene {
public:
    Scene() {
        Log::SetConsole(false);
        engine = std::make_unique<Engine>();
        world = &engine->GetModule<PhysicsWorld>();
        // Ledges spiralling down around the fall line, 1 m apart in height.
        for (int i = 0; i < 60; ++i) {
            GameObject* box = GameObject::Create("Ledge");
            float a = float(i) * 0.9f;
            box->transform().SetPosition(Vector3(std::cos(a) * 1.2f, 63.0f - float(i), std::sin(a) * 1.2f));
            box->transform().SetEulerAngles(Vector3(0, float(i) * 23.0f, 8.0f));
            box->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f, 0.3f, 1.5f));
        }
        for (int i = 0; i < 11; ++i) {
            const Bone& b = kBones[i];
            GameObject* go =
                GameObject::Create(b.name, b.parent >= 0 ? &bones[size_t(b.parent)]->transform() : nullptr);
            go->transform().SetPosition(kDropPoint + b.position);
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetRadius(b.radius);
            cap->SetHeight(b.height);
            cap->SetDirection(b.axis);
            RigidbodyDef def;
            def.mass = 3;
            def.collisionDetectionMode = CollisionDetectionMode::Continuous;
            go->AddComponent<Rigidbody>(def);
            bones.push_back(go);
        }
        for (int i = 1; i < 11; ++i) {
            const Bone& b = kBones[i];
            Rigidbody* parent = bones[size_t(b.parent)]->GetComponent<Rigidbody>();
            Vector3 anchor = 0.5f * (kBones[b.parent].position - b.position);
            if (b.hinge) {
                auto* j = bones[size_t(i)]->AddComponent<HingeJoint>();
                j->SetAxis(Vector3(0, 0, 1));
                j->SetUseLimits(true);
                j->SetLimits({-5, 120});
                j->SetAnchor(anchor);
                j->SetConnectedBody(parent);
            } else {
                auto* j = bones[size_t(i)]->AddComponent<CharacterJoint>();
                j->SetAxis(glm::normalize(-anchor));
                j->SetAnchor(anchor);
                j->SetConnectedBody(parent);
            }
        }
        for (int i = 0; i < 11; ++i) start.push_back(bones[size_t(i)]->transform().position());
    }

    void Reset() {
        for (size_t i = 0; i < bones.size(); ++i) {
            auto* rb = bones[i]->GetComponent<Rigidbody>();
            bones[i]->transform().SetPositionAndRotation(start[i], Quaternion(1, 0, 0, 0));
            rb->SetVelocity(Vector3(0.0f));
            rb->SetAngularVelocity(Vector3(0.0f));
        }
        // A small sideways push tips the rag onto the ledges.
        bones[0]->GetComponent<Rigidbody>()->AddForce(Vector3(0.7f, 0, -0.4f), ForceMode::VelocityChange);
    }

    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> bones;
    std::vector<Vector3> start;
};

void BM_PhysicsFixedStep_Ragdoll11Among60Boxes(benchmark::State& state) {
    Scene scene;
    scene.Reset();
    int steps = 0, falls = 0;
    double dropped = 0;
    for (auto _ : state) {
        scene.world->Step();
        if (++steps % 150 == 0) {
            state.PauseTiming();
            dropped += double(scene.start[0].y - scene.bones[0]->transform().position().y);
            ++falls;
            scene.Reset();
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = double(scene.world->bodyCount());
    state.counters["colliders"] = double(scene.world->colliderCount());
    // Metres fallen in 3 s (44 in free fall): how much the ledges slowed the rag.
    if (falls > 0) state.counters["drop_3s_m"] = dropped / falls;
}
BENCHMARK(BM_PhysicsFixedStep_Ragdoll11Among60Boxes)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace rd
