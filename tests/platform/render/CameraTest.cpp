/*
 * Checks the camera's conversions between world, viewport and screen points, its pixel rectangle
 * and the lookup of the main camera. The fixture fixes a 540 by 960 screen and a camera at (1, 2,
 * -10) with a 60 degree field of view, and the expected numbers follow from these. No frame is
 * run: every result must come straight from the current transform and fields.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({1, 2, -10});
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointOnTheAxisIsTheViewportCentreAtItsDistance) {
    // The camera looks along +z, so the point lies on its axis and z is the depth from the camera:
    // 5 - (-10) = 15.
    ExpectNear(camera->WorldToViewportPoint({1, 2, 5}), {0.5f, 0.5f, 15});
}

TEST_F(CameraTest, WorldRightAndUpAreViewportRightAndUp) {
    Vector3 right = camera->WorldToViewportPoint({3, 2, 0});
    Vector3 up = camera->WorldToViewportPoint({1, 4, 0});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
}

TEST_F(CameraTest, EdgeOfTheVerticalFieldOfViewIsTheTopOfTheViewport) {
    float d = 10.0f;
    // Half of the 60 degree field is 30 degrees; at depth 10 the top edge is 10 * tan 30, about
    // 5.77, above the axis.
    Vector3 top(1, 2 + d * std::tan(glm::radians(30.0f)), 0);
    EXPECT_NEAR(camera->WorldToViewportPoint(top).y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTripFromAnyPose) {
    camera->transform().SetEulerAngles({25, -40, 10});
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 7}, {-5, 8, 12}, {1, 2, -3}};
    for (const Vector3& p : points) {
        Vector3 v = camera->WorldToViewportPoint(p);
        // A point behind the camera has no place in the picture, so the round trip is checked only
        // for points in front.
        if (v.z <= 0) continue;
        ExpectNear(camera->ViewportToWorldPoint(v), p);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
    }
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    camera->transform().SetEulerAngles({10, 30, 0});
    Vector3 target(4, 0, 6);
    Vector3 screen = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay(screen);
    // Measures the origin's depth along the view direction, not its distance from the camera,
    // because an off-centre point of the near plane is farther away than the plane itself.
    EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                camera->nearClipPlane, 1e-4f);
    Vector3 toTarget = target - ray.origin;
    // Finds the point of the ray closest to the target; it equals the target only if the ray
    // passes through it.
    float along = glm::dot(toTarget, ray.direction);
    ExpectNear(ray.GetPoint(along), target);
}

// A viewport rectangle in fractions of the screen and the same one in pixels, as x, y, width and
// height from the bottom-left.
struct RectCase {
    const char* name;
    ViewportRect rect;
    Vector4 pixels;
};

class CameraRectTest : public CameraTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CameraRectTest, ViewportRectPlacesThePictureAndItsScreenPoints) {
    camera->rect = GetParam().rect;
    Vector4 expected = GetParam().pixels;
    Vector4 r = camera->pixelRect();
    EXPECT_EQ(r, expected);
    EXPECT_FLOAT_EQ(camera->aspect(), expected.z / expected.w);
    // This point is on the camera's axis, so it must land in the middle of the rectangle: for
    // TopBand at 135 + 135 = 270 and 720 + 120 = 840.
    Vector3 centre = camera->WorldToScreenPoint({1, 2, 5});
    EXPECT_NEAR(centre.x, expected.x + expected.z * 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, expected.y + expected.w * 0.5f, 1e-3f);
}

// The clipped case runs from -0.5 to 0.5 of the width; only 0 to 0.5 is on the screen, which
// leaves 270 pixels, and the aspect follows the clipped size.
INSTANTIATE_TEST_SUITE_P(
    Rects, CameraRectTest,
    ::testing::Values(RectCase{"Whole", {0, 0, 1, 1}, {0, 0, 540, 960}},
                      RectCase{"BottomRightQuarter", {0.5f, 0, 0.5f, 0.5f}, {270, 0, 270, 480}},
                      RectCase{"TopBand", {0.25f, 0.75f, 0.5f, 0.25f}, {135, 720, 270, 240}},
                      RectCase{"ClippedAtTheLeft", {-0.5f, 0, 1, 1}, {0, 0, 270, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

// The texture's size replaces the screen's, so the aspect is 200 / 100 and no longer 540 / 960.
TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100);
    EXPECT_EQ(camera->pixelRect(), Vector4(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // An enabled camera exists already, but without the tag it does not count.
    EXPECT_EQ(Camera::main(), nullptr);
    camera->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace rd
