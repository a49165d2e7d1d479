/*
 * Exercises a pool that hands out transforms made by a factory and takes them back for reuse. Idle
 * members wait, inactive, in Available and leave it from the back; when none is left, the factory
 * makes another under the pool's root object. The fixture's factory counts what it makes in
 * `made`, so a test can tell a reused member from a new one. OnDisable drops the root and the idle
 * members, after which the pool can be prewarmed again.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "pooling/TransformPoolSO.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class PoolTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs for each new member, giving the names Coin0, Coin1 and so on; it captures the
        // fixture, so the factory must not be used after the fixture is gone.
        factory._prefab = {"Coin", [this](Transform* parent) {
                               return GameObject::Create("Coin" + std::to_string(made++), parent);
                           }};
        pool.SetName("CoinPool");
        pool.SetFactory(&factory);
    }
    // Declared before the pool, which keeps a pointer to it: members are destroyed in reverse
    // order, so the factory outlives the pool.
    TransformFactorySO factory;
    TransformPoolSO pool;
    int made = 0;
};

TEST_F(PoolTest, ARequestOnAnEmptyPoolMakesAnActiveMemberUnderThePoolRoot) {
    Transform* member = pool.Request();
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->gameObject().activeSelf());
    EXPECT_EQ(member->parent(), &pool.PoolRoot());
    EXPECT_EQ(pool.PoolRoot().gameObject().name(), "CoinPool");
}

TEST_F(PoolTest, MembersComeBackLastInFirstOut) {
    Transform* a = pool.Request();
    Transform* b = pool.Request();
    pool.Return(a);
    pool.Return(b);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.Request(), b);
    EXPECT_EQ(pool.Request(), a);
}

TEST_F(PoolTest, RequestManyTakesIdleMembersFirstThenGrows) {
    Transform* idle = pool.Request();
    pool.Return(idle);
    std::vector<Transform*> three = pool.Request(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], idle);
    // One member was made for the first request and two more to fill the three; the idle one was
    // reused and comes first in the result.
    EXPECT_EQ(made, 3);
    pool.Return(three);
    EXPECT_EQ(pool.Available.size(), 3u);
}

TEST_F(PoolTest, IdleMemberDestroyedOutsideThePoolIsSkippedByRequests) {
    pool.Prewarm(2);
    Transform* survivor = pool.Available[0].get();
    // Index 1 is the end requests take from, so the next request meets the destroyed member first
    // and has to step over it to the survivor.
    Destroy(&pool.Available[1]->gameObject());
    RunFrames(1);
    EXPECT_EQ(pool.Request(), survivor);
    Transform* fresh = pool.Request();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, survivor);
    // Two from the prewarm and one made when the pool had run empty; the destroyed member is not
    // counted back.
    EXPECT_EQ(made, 3);
}

TEST_F(PoolTest, PrewarmRunsOncePerEnableCycle) {
    ExpectLog(LogLevel::Warning, "Pool CoinPool has already been prewarmed.");
    // Even a prewarm of zero members uses up the one allowed, so the following request for 5 only
    // warns and makes nothing.
    pool.Prewarm(0);
    pool.Prewarm(5);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Pool CoinPool has already been prewarmed."), 1);

    // Disabling ends the cycle and lets the next prewarm run.
    pool.OnDisable();
    pool.Prewarm(2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.Available.size(), 2u);
    EXPECT_FALSE(pool.Available[0]->gameObject().activeSelf());
}

TEST_F(PoolTest, DisableDestroysThePoolRootAndTheNextUseMakesANewOne) {
    Transform* old = &pool.PoolRoot();
    // A Ref turns empty when its object is destroyed, so it can be tested after the disable, when
    // the raw pointer must no longer be followed.
    Ref<GameObject> oldRoot = &old->gameObject();
    pool.Prewarm(1);
    pool.OnDisable();
    RunFrames(1);
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(pool.Available.empty());
    EXPECT_NE(pool.PoolRoot().gameObject().name(), "");
    EXPECT_TRUE(Ref<Transform>(&pool.PoolRoot()));
}

TEST_F(PoolTest, SetParentMovesThePoolRootWithItsMembers) {
    GameObject* holder = GameObject::Create("Holder");
    pool.SetParent(&holder->transform());
    pool.Prewarm(1);
    EXPECT_EQ(pool.PoolRoot().parent(), &holder->transform());
    // Only the root is detached; members stay under it, so they follow the root wherever it goes.
    pool.SetParent(nullptr);
    EXPECT_EQ(pool.PoolRoot().parent(), nullptr);
    EXPECT_EQ(pool.Available[0]->parent(), &pool.PoolRoot());
}

TEST_F(PoolTest, APoolWithoutAFactoryReportsItAndHandsOutNothing) {
    ExpectLog(LogLevel::Error, "Pool CoinPool has no factory");
    pool.SetFactory(nullptr);
    EXPECT_EQ(pool.Request(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Pool CoinPool has no factory"));
}

}  // namespace
}  // namespace rd
