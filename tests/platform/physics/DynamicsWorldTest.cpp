/*
 * Runs the same scene in Bullet's own btDiscreteDynamicsWorld and in DynamicsWorld, and requires
 * identical results. Drop builds either world from a template parameter, fills it with a static
 * floor and fast balls, and steps it a fixed number of times. The test then compares ball
 * positions and checks that the contacts predicted in one step reached the number of balls, for a
 * count below the list's reserved room and one above it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/DynamicsWorld.h"

namespace rd {
namespace {

// Fast small spheres dropped onto a thin floor with continuous collision on: each step predicts
// a contact per sphere, so the predictive list is refilled every step.
template <class World>
struct Drop {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    // Half extents, so the floor is 0.1 m thick. A ball at 60 m/s covers 1.2 m in a 0.02 s step
    // and would skip over it without continuous collision.
    btBoxShape floorShape{btVector3(50, 0.05f, 50)};
    btSphereShape ball{0.1f};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int mostPredicted = 0;

    explicit Drop(int balls) {
        // Mass 0 makes the floor static. It goes in first, so bodies[0] is the floor and the balls
        // start at 1.
        Add(&floorShape, 0, btVector3(0, 0, 0));
        for (int i = 0; i < balls; ++i) {
            // Rows of ten, 1 m apart, so balls 0.2 m wide don't touch: ball 17 starts at x = 2, y
            // = 2.17, z = 1.
            btRigidBody* b =
                Add(&ball, 1, btVector3(float(i % 10) - 5, 2.0f + 0.01f * float(i), float(i / 10)));
            b->setLinearVelocity(btVector3(0, -60, 0));
            b->setCcdMotionThreshold(0.05f);
            b->setCcdSweptSphereRadius(0.1f);
        }
    }
    ~Drop() {
        // Members are destroyed in reverse order, bodies before world, so the world must let go of
        // them first.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Zero substeps makes Bullet take the given time as one single step, with no
            // interpolation or leftover time.
            world.stepSimulation(0.02f, 0);
            if constexpr (std::is_same_v<World, DynamicsWorld>)
                mostPredicted = std::max(mostPredicted, world.predictiveContacts());
        }
    }
};

struct DropCase {
    const char* name;
    int balls;
};

class DynamicsWorldTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DynamicsWorldTest, StepsExactlyAsBulletsOwnWorldAndStopsEveryBallOnTheFloor) {
    Drop<btDiscreteDynamicsWorld> stock(GetParam().balls);
    Drop<DynamicsWorld> ours(GetParam().balls);
    stock.Step(40);
    ours.Step(40);
    // Every ball predicts its contact in the same step, past the reserved room in the larger case.
    EXPECT_EQ(ours.mostPredicted, GetParam().balls);
    for (size_t i = 1; i < ours.bodies.size(); ++i) {
        const btVector3& a = stock.bodies[i]->getWorldTransform().getOrigin();
        const btVector3& b = ours.bodies[i]->getWorldTransform().getOrigin();
        // Exact equality on purpose: a tolerance would hide a change in the order or content of
        // the contacts.
        EXPECT_EQ(a.x(), b.x()) << "ball " << i;
        EXPECT_EQ(a.y(), b.y()) << "ball " << i;
        EXPECT_EQ(a.z(), b.z()) << "ball " << i;
        EXPECT_GT(b.y(), 0.0f) << "ball " << i << " went through the floor";
    }
}

// The larger count is derived from the constant, so it stays above the reserved room if that
// changes.
INSTANTIATE_TEST_SUITE_P(Balls, DynamicsWorldTest,
                         ::testing::Values(DropCase{"FewerThanTheListHolds", 8},
                                           DropCase{"MoreThanTheListHolds",
                                                    DynamicsWorld::kPredictiveContacts + 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
