/*
 * Drives a particle system by game frames or by Simulate and checks its particle count, play state
 * and motion at chosen moments. Make supplies the common setup, two bursts within one second and a
 * one-second lifetime, and tests that need something else pass false, change the fields and call
 * Play themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class ParticleSystemTest : public test::EngineFixture {
protected:
    // The fields are set between BeginBuild and EndBuild, so they are in place when the system
    // activates and its first burst already uses them.
    ParticleSystem* Make(bool playOnAwake = true) {
        engine->BeginBuild();
        GameObject* go = GameObject::Create("Burst");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->startLifetime = 1.0f;
        ps->duration = 1.0f;
        ps->bursts = {{0.0f, 12}, {0.5f, 3}};
        engine->EndBuild();
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstAtZeroShowsOnActivationAndLaterBurstsFollowTheirTime) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    RunFor(0.45f);
    EXPECT_EQ(ps->particleCount(), 12);
    // Now 0.55 s in: the burst at 0.5 s has come, and the first 12 are still under their 1 s
    // lifetime.
    RunFor(0.1f);
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeInScaledTime) {
    Time::SetTimeScale(0.5f);
    ParticleSystem* ps = Make();
    RunFrames(110);  // 110/60 s real = 0.92 s game: the first burst is still alive
    EXPECT_EQ(ps->particleCount(), 15);
    // 122 frames are 1.02 s of game time: the first 12 are gone, and the 3 born at 0.5 s last
    // until 1.5 s.
    RunFrames(12);  // past 1 s of game time
    EXPECT_EQ(ps->particleCount(), 3);
    RunFrames(70);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSystem* ps = Make();
    ps->Stop();
    RunFor(0.6f);
    EXPECT_EQ(ps->particleCount(), 12);  // no second burst after the stop
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecondAndLoops) {
    ParticleSystem* ps = Make(false);
    ps->bursts.clear();
    ps->rateOverTime = 30;
    ps->loop = true;
    // Longer than the 2 s simulated, so none die and the count is 30 * 2 = 60. Looping carries
    // emission past the 1 s duration.
    ps->startLifetime = 10.0f;
    ps->Play();
    ps->Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 60);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndQuadsFaceTheCamera) {
    ParticleSystem* ps = Make(false);
    ps->bursts = {{0.0f, 1}};
    // Without start speed, gravity alone makes the velocity: -9.81 * 0.5 = -4.905.
    ps->startSpeed = 0.0f;
    ps->radius = 0;
    ps->gravityModifier = 1;
    ps->startSize = 2.0f;
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);
    Mesh quads;
    ps->BuildQuads({1, 0, 0}, {0, 1, 0}, quads);
    ASSERT_EQ(quads.vertices.size(), 4u);
    for (const Vector3& v : quads.vertices) EXPECT_NEAR(v.z, ps->particles()[0].position.z, 1e-5f);
    EXPECT_EQ(quads.triangles.size(), 6u);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingReplays) {
    ParticleSystem* ps = Make();
    RunFor(0.2f);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    // The burst at time zero shows at once, before a frame has run.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

}  // namespace
}  // namespace rd
