/*
 * Checks CapsuleBoxAlgorithm::Contacts, which works out capsule against box contacts directly, by
 * posing the same pair for Bullet's iterative GJK/EPA solver and comparing answers. Each case
 * gives the capsule's pose in the box's frame and the number of contacts wanted; the test moves
 * both shapes into the world, runs the two methods and compares distance, normal and point. The
 * cases cover separated, touching and deeply sunk capsules, with one contact, two or none. A
 * separate test feeds in a NaN position, for which there must be no contact.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/CapsuleBoxAlgorithm.h"

namespace rd {
namespace {

constexpr btScalar kDeg = SIMD_PI / 180;
constexpr btScalar kRadius = 0.1f;
// Half the segment between the centres of the round ends, not half the whole capsule: a tip lies
// 0.25 + 0.1 = 0.35 from the centre, which is the 0.35 in the end-on cases.
constexpr btScalar kHalfHeight = 0.25f;
const btVector3 kBoxHalf(1.0f, 0.5f, 2.0f);  // with the margin, as a BoxCollider sizes it

struct PoseCase {
    const char* name;
    // In the box's own frame, so y = 0.5 is the top face however boxTilt turns the box.
    btVector3 capsuleAt;
    btVector3 capsuleTilt;  ///< yaw, pitch, roll in degrees; the segment lies along local y
    btVector3 boxTilt;
    int contacts;  ///< what the closed form should report
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

// Bullet takes yaw about y, pitch about x and roll about z. The capsule's segment starts along y,
// so {0, 0, 90} lays it along x and {0, 90, 0} along z.
btQuaternion Euler(const btVector3& degrees) {
    return btQuaternion(degrees.x() * kDeg, degrees.y() * kDeg, degrees.z() * kDeg);
}

class CapsuleBoxContactTest : public ::testing::TestWithParam<PoseCase> {};

// The closed form against Bullet's general GJK/EPA test of the same two shapes: the nearest
// contact's normal and distance agree, and GJK's witness point lies on what the closed form
// reports (its point, or the line between its two points for a capsule lying along a face).
TEST_P(CapsuleBoxContactTest, MatchesGjkOnTheSameShapes) {
    const PoseCase& c = GetParam();
    // The offset from the origin shows up code that mixes up box space and world space even in
    // cases where the box isn't turned.
    const btTransform boxPose(Euler(c.boxTilt), btVector3(0.2f, -0.3f, 0.1f));
    const btTransform capsulePose = boxPose * btTransform(Euler(c.capsuleTilt), c.capsuleAt);
    // Bullet wants the length of the cylinder part without the round ends, hence twice the half
    // segment.
    btCapsuleShape capsuleShape(kRadius, 2 * kHalfHeight);
    btBoxShape boxShape(kBoxHalf);

    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&capsuleShape, &boxShape, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = capsulePose;
    input.m_transformB = boxPose;
    btPointCollector reference;
    // The input's default distance limit is huge, so GJK gives a result for the pose out of reach
    // as well.
    gjk.getClosestPoints(input, reference, nullptr);
    ASSERT_TRUE(reference.m_hasResult);

    const CapsuleBoxAlgorithm::Capsule capsule{capsulePose, kRadius, kHalfHeight, 1};
    // The box is passed as a core plus a margin that together make up kBoxHalf: with Bullet's
    // default margin of 0.04 the core is 0.96 x 0.46 x 1.96.
    const CapsuleBoxAlgorithm::Box box{boxPose, boxShape.getHalfExtentsWithoutMargin(), boxShape.getMargin()};
    CapsuleBoxAlgorithm::Contact out[2];
    const int count = CapsuleBoxAlgorithm::Contacts(capsule, box, 0.02f, out);
    ASSERT_EQ(count, c.contacts) << "GJK distance " << reference.m_distance;
    if (count == 0) {
        // No contact is right only if the reference also sees a gap wider than the 0.02 asked for.
        EXPECT_GT(reference.m_distance, 0.02f);
        return;
    }
    EXPECT_NEAR(out[0].distance, reference.m_distance, 2e-3f);
    // Both normals are unit length and point from the box to the capsule; a dot product of 0.999
    // allows about 2.5 degrees between them.
    EXPECT_GT(out[0].normal.dot(reference.m_normalOnBInWorld), 0.999f)
        << "normal " << out[0].normal.x() << " " << out[0].normal.y() << " " << out[0].normal.z();
    const btVector3 p0 = out[0].pointOnBox, p1 = count == 2 ? out[1].pointOnBox : p0;
    const btVector3 span = p1 - p0;
    // Projects GJK's point onto the line between the two contacts and clamps it to their ends.
    // With one contact the span is zero, and the test on its length avoids dividing zero by zero.
    const btScalar along =
        span.length2() > 0
            ? btClamped((reference.m_pointInWorld - p0).dot(span) / span.length2(), btScalar(0), btScalar(1))
            : btScalar(0);
    EXPECT_LT((p0 + span * along - reference.m_pointInWorld).length(), 3e-3f);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(out[i].normal.length(), 1.0f, 1e-4f);
        EXPECT_LE(out[i].distance, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CapsuleBoxContactTest,
    ::testing::Values(
        PoseCase{"EndOnAboveTheTop", {0.3f, 0.5f + 0.35f + 0.01f, 0.4f}, {0, 0, 0}, {0, 0, 0}, 1},
        PoseCase{"EndOnPressedIn", {0.3f, 0.5f + 0.35f - 0.01f, 0.4f}, {0, 0, 0}, {0, 0, 0}, 1},
        PoseCase{"RestingFlat", {0.2f, 0.5f + 0.1f - 0.005f, -0.5f}, {0, 0, 90}, {0, 0, 0}, 2},
        PoseCase{"FlatAlongZ", {-0.4f, 0.5f + 0.1f + 0.004f, 1.0f}, {0, 90, 0}, {0, 0, 0}, 2},
        PoseCase{"TiltedOneEndDown", {0.0f, 0.5f + 0.259f, 0.0f}, {0, 0, 50}, {0, 0, 0}, 1},
        PoseCase{"CrossingAnEdge", {1.022f, 0.592f, 0.3f}, {0, 0, 45}, {0, 0, 0}, 1},
        PoseCase{"BesideTheSide", {1.0f + 0.1f + 0.005f, 0.0f, 0.0f}, {30, 0, 0}, {0, 0, 0}, 2},
        PoseCase{"NearACorner", {1.04f, 0.54f, 2.04f}, {20, 35, 60}, {0, 0, 0}, 1},
        PoseCase{"EndDeepInTheTop", {0.3f, 0.5f + 0.25f - 0.2f, 0.4f}, {0, 0, 0}, {0, 0, 0}, 2},
        PoseCase{"SegmentInsideTheBox", {0.1f, 0.3f, 0.2f}, {0, 0, 90}, {0, 0, 0}, 2},
        PoseCase{"RotatedBoxFlatOnTop", {0.5f, 0.5f + 0.1f - 0.003f, 0.2f}, {10, 0, 90}, {30, 15, 0}, 2},
        PoseCase{"RotatedBoxEndOn", {-0.6f, -0.5f - 0.35f + 0.006f, 0.5f}, {0, 8, 0}, {-40, 20, 10}, 1},
        PoseCase{"OutOfReach", {0.0f, 0.5f + 0.35f + 0.2f, 0.0f}, {0, 0, 30}, {0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd

namespace rd {
namespace {

// A body blown up to NaN must not pass its NaN on to the box through a contact.
TEST(CapsuleBoxContact, APoseOfNaNGivesNoContact) {
    // Comparisons with NaN are false, so a plain "too far away" test would let this pose through.
    const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
    const CapsuleBoxAlgorithm::Capsule capsule{
        btTransform(btQuaternion::getIdentity(), btVector3(nan, 0.5f, 0)), kRadius, kHalfHeight, 1};
    const CapsuleBoxAlgorithm::Box box{btTransform::getIdentity(), btVector3(0.96f, 0.46f, 1.96f), 0.04f};
    CapsuleBoxAlgorithm::Contact out[2];
    EXPECT_EQ(CapsuleBoxAlgorithm::Contacts(capsule, box, 0.02f, out), 0);
}

}  // namespace
}  // namespace rd
