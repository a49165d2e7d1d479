/*
 * Checks the quads an Image builds for itself, without drawing anything. A test puts one Image in
 * the middle of a fresh canvas, sets its type, fill or sprite, and has PopulateGeometry write into
 * an empty UIGeometry. It then judges the result by total area, by bounding box, or by the corners
 * and texture coordinates of one quad. Positions are relative to the centre of the image's
 * rectangle, so a 200 × 100 image spans -100..100 across and -50..50 up.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/SpriteFactory.h"
#include "support/ParamName.h"

namespace rd {
namespace {

using test::UIFixture;

class ImageGeometryTest : public UIFixture {
protected:
    Image* MakeImage(Vector2 size) {
        Canvas* canvas = MakeCanvas();
        return AddImage(MakeRect("Img", canvas->transform(), {0.5f, 0.5f}, {0, 0}, size));
    }
    static UIGeometry Geometry(const Image& img) {
        UIGeometry g;
        img.PopulateGeometry(g, {});
        return g;
    }
    // Grows a box around the corners of the quads. The limits start inverted at ±1e9 so that the
    // first corner replaces both; a geometry without quads would leave them so and give a width of
    // -2e9.
    static Rect Bounds(const UIGeometry& g) {
        Vector2 lo(1e9f), hi(-1e9f);
        for (const UILocalQuad& q : g.quads)
            for (const Vector2& p : q.pos) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Share of the whole rectangle that must be covered. It equals amount in the cases below
    // because the radial ones use whole quarters, which end on a centre line of the rectangle.
    float areaFraction;
};

class FilledImageTest : public ImageGeometryTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, FilledImageCoversItsFractionOfTheRectangle) {
    const FillCase& c = GetParam();
    Image* img = MakeImage({200, 100});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    // A 0.3 fill must cover 200 × 100 × 0.3 = 6000 square units. Area can't tell which side was
    // kept; the two tests after the cases look at that.
    EXPECT_NEAR(Geometry(*img).Area(), 200 * 100 * c.areaFraction, 1e-1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilledImageTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
                                           FillCase{FillMethod::Vertical, 0, true, 0.25f, 0.25f},
                                           FillCase{FillMethod::Vertical, 1, true, 1.0f, 1.0f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                                           FillCase{FillMethod::Radial360, 2, false, 0.25f, 0.25f},
                                           FillCase{FillMethod::Radial360, 1, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Radial360, 3, true, 0.75f, 0.75f},
                                           FillCase{FillMethod::Radial360, 0, true, 1.0f, 1.0f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.0f, 0.0f}),
                         ([](const auto& info) {
                             // The method's value is the index, so this list must follow the order
                             // of FillMethod, and a case with a further method needs its name
                             // added. The lambda stands in parentheses because the commas between
                             // these names would otherwise split the macro's arguments.
                             static const char* methods[] = {"Horizontal", "Vertical", "Radial360"};
                             return std::string(methods[int(info.param.method)]) + "_From" +
                                    std::to_string(info.param.origin) +
                                    (info.param.clockwise ? "" : "_Anticlockwise") + "_Fill" +
                                    test::NumberName(info.param.amount);
                         }));

// Relies on Horizontal being the default fill method. A quarter of 200 is 50, so x runs from 50 to
// 100, and the left edge samples u = 0.75: the picture is cropped, not squeezed.
TEST_F(ImageGeometryTest, HorizontalFillFromTheRightKeepsTheRightPart) {
    Image* img = MakeImage({200, 100});
    img->type = ImageType::Filled;
    img->fillOrigin = 1;
    img->SetFillAmount(0.25f);
    UIGeometry g = Geometry(*img);
    Rect b = Bounds(g);
    EXPECT_FLOAT_EQ(b.x, 50);
    EXPECT_FLOAT_EQ(b.width, 50);
    EXPECT_FLOAT_EQ(g.quads[0].uv[0].x, 0.75f);
}

// Origin and direction stay at their defaults, bottom and clockwise. Clockwise from the bottom
// centre turns towards the left, so a quarter turn covers x and y from -50 to 0.
TEST_F(ImageGeometryTest, RadialQuarterFromTheBottomClockwiseCoversTheBottomLeftQuarter) {
    Image* img = MakeImage({100, 100});
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->SetFillAmount(0.25f);
    Rect b = Bounds(Geometry(*img));
    EXPECT_FLOAT_EQ(b.x, -50);
    EXPECT_FLOAT_EQ(b.y, -50);
    EXPECT_FLOAT_EQ(b.width, 50);
    EXPECT_FLOAT_EQ(b.height, 50);
}

TEST_F(ImageGeometryTest, SlicedImageKeepsItsCornersAtBorderSize) {
    Image* img = MakeImage({400, 200});
    img->sprite = SpriteFactory::ButtonFace(Color::Hex(0x9BEA4F), Color::Hex(0x43B51F), Color::Hex(0x2A7D12),
                                            Color::Hex(0x17450A), "button");
    img->type = ImageType::Sliced;
    UIGeometry g = Geometry(*img);
    ASSERT_EQ(g.quads.size(), 9u);
    const Sprite& s = *img->sprite;
    // The first cell is the bottom-left corner: border-sized, showing the sprite's corner.
    const UILocalQuad& corner = g.quads[0];
    // pos[0] and pos[2] are the quad's bottom-left and top-right corners, so their difference is
    // its size; uv follows the same order.
    EXPECT_FLOAT_EQ(corner.pos[2].x - corner.pos[0].x, s.border.x);
    EXPECT_FLOAT_EQ(corner.pos[2].y - corner.pos[0].y, s.border.y);
    EXPECT_FLOAT_EQ(corner.uv[2].x, s.border.x / s.size.x);
    EXPECT_FLOAT_EQ(corner.uv[2].y, s.border.y / s.size.y);
    // The nine cells must add up to the full 80000 square units, so a gap or an overlap shows up
    // here.
    EXPECT_NEAR(g.Area(), 400 * 200, 1e-1f);
}

// The shrinking is exercised only while the sprite's borders add up to more than 40 across or 30
// up. Bounds catch corners that stick out of the rectangle, and the area catches corners that
// overlap inside it.
TEST_F(ImageGeometryTest, SlicedImageSmallerThanItsBordersShrinksThemToMeet) {
    Image* img = MakeImage({40, 30});
    img->sprite = SpriteFactory::ButtonFace(Color::Hex(0x9BEA4F), Color::Hex(0x43B51F), Color::Hex(0x2A7D12),
                                            Color::Hex(0x17450A), "button");
    img->type = ImageType::Sliced;
    UIGeometry g = Geometry(*img);
    Rect b = Bounds(g);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 30);
    EXPECT_NEAR(g.Area(), 40 * 30, 1e-2f);
}

TEST_F(ImageGeometryTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Image* img = MakeImage({300, 100});
    img->sprite = SpriteFactory::Circle(192, "disc");
    img->preserveAspect = true;
    Rect b = Bounds(Geometry(*img));
    // The height is the tighter limit for a square sprite in 300 × 100, so it becomes 100 × 100
    // and is centred, leaving 100 free on either side.
    EXPECT_FLOAT_EQ(b.width, 100);
    EXPECT_FLOAT_EQ(b.height, 100);
    EXPECT_FLOAT_EQ(b.x, -50);
}

}  // namespace
}  // namespace rd
