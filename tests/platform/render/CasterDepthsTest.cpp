// The moving casters' depths drawn on the CPU: the texels a caster covers get its depth with the
// depth pass's offset, the rest and the far border stay far, and it culls as the device does.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CasterDepths.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace rd {
namespace {

constexpr int kMap = 16;
constexpr uint16_t kFar = 0xFFFF;

// The light's clip space is the world here: map texel x covers x in [x / 8 - 1, (x + 1) / 8 - 1).
float Clip(float texel) {
    return texel / (kMap / 2.0f) - 1.0f;
}

// A square over map texels [x0, x1) x [y0, y1) at clip depth z (the map's depth (z + 1) / 2),
// its triangles wound clockwise as seen by the light (front faces), or the other way.
Mesh Square(float x0, float y0, float x1, float y1, float z, bool clockwise = true) {
    Mesh m;
    m.vertices = {
        {Clip(x0), Clip(y0), z}, {Clip(x0), Clip(y1), z}, {Clip(x1), Clip(y1), z}, {Clip(x1), Clip(y0), z}};
    m.triangles =
        clockwise ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    return m;
}

uint16_t Stored(float depth, float slope = 0.0f) {
    const float offset = CasterDepths::kSlopeOffset * slope + CasterDepths::kUnitOffset / 65535.0f;
    return uint16_t(std::lround((depth + offset) * 65535.0f));
}

class CasterDepthsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(grid.Begin({4, 4, 12, 12}, Matrix4(1.0f), kMap)); }
    /// The depth kept for map texel (x, y).
    uint16_t At(int x, int y) const {
        return grid.depths()[size_t(y - grid.y()) * size_t(grid.width()) + size_t(x - grid.x())];
    }
    CasterDepths grid;
};

TEST_F(CasterDepthsTest, ASquareCoversTheTexelsWhoseCentresItHoldsAndNothingElse) {
    EXPECT_EQ(grid.x(), 3);
    EXPECT_EQ(grid.width(), 10) << "the rectangle and a far texel on each side";
    grid.Draw(Square(6, 6, 10, 9, 0.0f), Matrix4(1.0f), false);
    int covered = 0;
    for (int y = grid.y(); y < grid.y() + grid.height(); ++y)
        for (int x = grid.x(); x < grid.x() + grid.width(); ++x) {
            const bool inside = x >= 6 && x < 10 && y >= 6 && y < 9;
            EXPECT_EQ(At(x, y), inside ? Stored(0.5f) : kFar) << x << ", " << y;
            covered += inside;
        }
    EXPECT_EQ(covered, 12);
}

TEST_F(CasterDepthsTest, TheBorderAndWhatLiesOutsideTheRectangleStayFar) {
    grid.Draw(Square(0, 0, 16, 16, 0.0f), Matrix4(1.0f), false);
    EXPECT_EQ(At(4, 4), Stored(0.5f));
    EXPECT_EQ(At(11, 11), Stored(0.5f));
    for (int k = grid.x(); k < grid.x() + grid.width(); ++k) {
        EXPECT_EQ(At(k, 3), kFar);
        EXPECT_EQ(At(k, 12), kFar);
        EXPECT_EQ(At(3, k), kFar);
        EXPECT_EQ(At(12, k), kFar);
    }
}

struct CullCase {
    const char* name;
    bool clockwise, twoSided, drawn;
};

class CasterCullTest : public CasterDepthsTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CasterCullTest, FacesAwayFromTheLightAreDrawnOnlyForTwoSidedCasters) {
    const CullCase& c = GetParam();
    grid.Draw(Square(6, 6, 10, 10, 0.0f, c.clockwise), Matrix4(1.0f), c.twoSided);
    EXPECT_EQ(At(7, 7), c.drawn ? Stored(0.5f) : kFar);
}

INSTANTIATE_TEST_SUITE_P(Windings, CasterCullTest,
                         ::testing::Values(CullCase{"Front", true, false, true},
                                           CullCase{"Back", false, false, false},
                                           CullCase{"BackOfATwoSidedCaster", false, true, true}),
                         [](const ::testing::TestParamInfo<CullCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CasterDepthsTest, TheNearerCasterWinsWhicheverIsDrawnFirst) {
    grid.Draw(Square(5, 5, 9, 9, -0.5f), Matrix4(1.0f), false);
    grid.Draw(Square(7, 7, 11, 11, 0.5f), Matrix4(1.0f), false);
    grid.Draw(Square(6, 6, 8, 8, 0.0f), Matrix4(1.0f), false);
    EXPECT_EQ(At(5, 5), Stored(0.25f));
    EXPECT_EQ(At(7, 7), Stored(0.25f));
    EXPECT_EQ(At(9, 9), Stored(0.75f));
    EXPECT_EQ(At(10, 10), Stored(0.75f));
}

TEST_F(CasterDepthsTest, ASlopedCasterKeepsItsPlaneWithTheSlopeOffset) {
    // Depth rises by 1/32 a texel to the right (clip z by 1/16).
    Mesh m = Square(4, 4, 12, 12, 0.0f);
    for (Vector3& v : m.vertices) v.z = (v.x + 1.0f) * 0.5f;
    grid.Draw(m, Matrix4(1.0f), false);
    for (int x : {4, 7, 11}) {
        const float depth = ((float(x) + 0.5f) / 8.0f * 0.5f) * 0.5f + 0.5f;
        EXPECT_NEAR(At(x, 6), Stored(depth, 1.0f / 32.0f), 1) << x;
    }
}

TEST_F(CasterDepthsTest, TheModelMatrixPlacesTheCasterAndARangeDrawsPartOfIt) {
    // Moved two texels right; only the second triangle (the lower right half).
    const Matrix4 right = glm::translate(Matrix4(1.0f), Vector3(2.0f / 8.0f, 0, 0));
    grid.Draw(Square(4, 4, 8, 8, 0.0f), right, false, 3, 3);
    EXPECT_EQ(At(5, 4), kFar) << "left of the moved square";
    EXPECT_EQ(At(9, 5), Stored(0.5f)) << "below its diagonal";
    EXPECT_EQ(At(7, 7), kFar) << "above its diagonal, the first triangle's";
}

// Receivers whose lookups can land on the grid, soft taps included, are near it; the rest read far.
TEST_F(CasterDepthsTest, AReceiverIsNearTheGridWithinTheReachOfItsLookups) {
    struct Case {
        float texelX;  ///< the receiver's left edge, in map texels (the grid spans 3 to 13)
        bool near;
    };
    for (const Case& c :
         {Case{5, true}, Case{12.5f, true}, Case{15.5f, true}, Case{16.5f, false}, Case{40, false}}) {
        // A thin box standing across the light's depth range.
        const Bounds b =
            Bounds::FromMinMax({Clip(c.texelX), Clip(6), -0.9f}, {Clip(c.texelX + 0.5f), Clip(7), 0.9f});
        EXPECT_EQ(grid.Reaches(b), c.near) << c.texelX;
    }
    const Bounds below = Bounds::FromMinMax({Clip(6), Clip(-8), -0.5f}, {Clip(7), Clip(-1.5f), 0.5f});
    EXPECT_FALSE(grid.Reaches(below));
}

TEST(CasterDepthsLimitsTest, AnEmptyOrTooLargeRectangleIsNotTaken) {
    CasterDepths grid;
    EXPECT_FALSE(grid.Begin({}, Matrix4(1.0f), 1024));
    EXPECT_FALSE(grid.Begin({0, 0, 1024, 1024}, Matrix4(1.0f), 1024));
    const int side = int(std::sqrt(double(CasterDepths::kMaxTexels))) - 2;
    EXPECT_TRUE(grid.Begin({0, 0, side, side}, Matrix4(1.0f), 1024));
    EXPECT_EQ(grid.depths().size(), size_t(CasterDepths::kMaxTexels));
}

TEST(CasterDepthsLimitsTest, TheRectangleOfACasterSparesATexelAndStaysOnTheMap) {
    DrawItem box;
    MeshPtr mesh = Primitives::Box(Vector3(0.5f));  // clip x and y in [-0.25, 0.25]: texels 6 to 10
    box.mesh = mesh.get();
    const TexelRect r = CasterDepths::RectOf({box}, Matrix4(1.0f), kMap);
    EXPECT_EQ(r.x0, 5);
    EXPECT_EQ(r.y0, 5);
    EXPECT_EQ(r.x1, 11);
    EXPECT_EQ(r.y1, 11);
    box.model = glm::translate(Matrix4(1.0f), Vector3(-1.0f, 0.9f, 0));
    const TexelRect edge = CasterDepths::RectOf({box}, Matrix4(1.0f), kMap);
    EXPECT_EQ(edge.x0, 0);
    EXPECT_EQ(edge.y1, kMap);
    EXPECT_TRUE(CasterDepths::RectOf({}, Matrix4(1.0f), kMap).empty());
}

}  // namespace
}  // namespace rd
