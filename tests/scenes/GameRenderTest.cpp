// The real game scenes drawn on the GL device (SDL's offscreen driver); skipped where no context
// can be made. With RAGDROP_SHOT_DIR set, each picture is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "camera/CameraManager.h"
#include "camera/CameraXRayUI.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIInputRouter.h"
#include "platform/ui/UIOverlay.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "player/PlayerBone.h"
#include "player/PlayerController.h"
#include "support/GameFixture.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace rd {
namespace {

class GameRenderTest : public test::GameFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!Display::Open(DisplayMode::Offscreen, 270, 480, error)) GTEST_SKIP() << error;
        GameFixture::SetUp();
        render = &engine->GetModule<RenderModule>();
        ASSERT_FALSE(render->headless());
        engine->GetModule<UIOverlay>();
        engine->GetModule<UIInputRouter>();
    }
    void TearDown() override {
        if (engine) GameFixture::TearDown();
        RenderSettings::Reset();
        Display::Close();
    }
    /// Distinct colours (quantised to 4 bits a channel) in the last frame.
    int Colours(const char* shot) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        std::set<int> seen;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            seen.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
        if (const char* dir = std::getenv("RAGDROP_SHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(render->SaveScreenshot(std::string(dir) + "/" + shot + ".png", error)) << error;
        }
        return int(seen.size());
    }
    RenderModule* render = nullptr;
};

TEST_F(GameRenderTest, TheLobbyShowsTheLevelTheCharacterAndTheInterface) {
    StartUp();
    RunFrames(30);
    EXPECT_GT(Colours("lobby"), 40);
    EXPECT_GT(render->stats().drawCalls, 5);
    ASSERT_NE(CameraManager::I(), nullptr);
    // The lobby's own close front view is live; the follow camera is ready under it for play.
    ASSERT_NE(CameraManager::I()->Brain()->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraManager::I()->Brain()->ActiveVirtualCamera()->gameObject().name(), "LobbyCam");
    EXPECT_TRUE(CameraManager::I()->MainCam()->gameObject().activeSelf());
    GameMaster::I()->StartGame();
    RunFrames(2);
    EXPECT_EQ(CameraManager::I()->Brain()->ActiveVirtualCamera(), CameraManager::I()->MainCam());
}

TEST_F(GameRenderTest, TheBreakDisplayShowsTheBoneInTheXRayFrame) {
    StartUp();
    GameMaster::I()->StartGame();
    RunFrames(10);
    CameraManager* cameras = CameraManager::I();
    PlayerBone* bone = nullptr;
    for (PlayerBone* b : GamePlayController::I()->PlayerController()->GetComponentsInChildren<PlayerBone>())
        if (b->TypeBone() == TypeBone::Hand_Right_1) bone = b;
    ASSERT_NE(bone, nullptr);
    ASSERT_FALSE(bone->_renders.empty());
    Transform* target = &bone->_renders[0]->transform();

    // What the break sequence does to the cameras, the HUD and the skin.
    UIManager::I()->GetPanel<PanelInGame>()->ShowUIXray(0.25f);
    cameras->CameraXRay()->Show(target);
    cameras->MainCam()->gameObject().SetActive(false);
    cameras->XRayCam()->gameObject().SetActive(true);
    cameras->XRayCam()->SetFollow(target);
    cameras->XRayCam()->SetLookAt(target);
    Time::SetTimeScale(0.65f);
    for (const Ref<SkinnedMeshRenderer>& r : bone->_renders) {
        for (int i = 0; i < r->sharedMesh()->blendShapeCount(); ++i) r->SetBlendShapeWeight(i, 80);
        r->material()->SetFloat("_Fill", 0.8f);
    }
    RunFor(1.2f);
    EXPECT_EQ(cameras->Brain()->ActiveVirtualCamera(), cameras->XRayCam());
    EXPECT_GT(Colours("xray"), 40);

    std::vector<uint8_t> inset;
    const RenderTexture& texture = *cameras->CameraXRay()->GetComponent<Camera>()->targetTexture;
    ASSERT_TRUE(render->device().ReadTexture(texture, inset));
    std::set<int> seen;
    for (size_t i = 0; i + 3 < inset.size(); i += 4)
        seen.insert((inset[i] >> 4) << 8 | (inset[i + 1] >> 4) << 4 | (inset[i + 2] >> 4));
    EXPECT_GT(seen.size(), 8u);  // more than the dark background
    Time::SetTimeScale(1);
}

TEST_F(GameRenderTest, TheXRayInsetShowsALargeSkeletonOverThePictureOfTheLevel) {
    StartUp();
    GameMaster::I()->StartGame();
    RunFrames(10);
    CameraManager* cameras = CameraManager::I();
    Transform* pelvis = nullptr;
    for (PlayerBone* b : GamePlayController::I()->PlayerController()->GetComponentsInChildren<PlayerBone>())
        if (b->TypeBone() == TypeBone::Pelvic) pelvis = &b->GetTarget();
    ASSERT_NE(pelvis, nullptr);
    UIManager::I()->GetPanel<PanelInGame>()->ShowUIXray(0.25f);
    cameras->CameraXRay()->Show(pelvis);
    RunFor(1.0f);

    // The skeleton picture is clear but for the skeleton, which spans most of its height.
    Camera* skeletonCamera = cameras->CameraXRay()->GetComponent<Camera>();
    Camera* surfaceCamera = cameras->CameraXRay()->_surfaceCamera.get();
    ASSERT_NE(surfaceCamera, nullptr);
    ASSERT_EQ(skeletonCamera->targetTexture, surfaceCamera->targetTexture);
    std::vector<uint8_t> px;
    const RenderTexture& inset = *skeletonCamera->targetTexture;
    ASSERT_TRUE(render->device().ReadTexture(inset, px));
    // ReadTexture gives the top row first; a camera's rectangle counts from the bottom.
    auto at = [&](int x, int y) { return &px[size_t((inset.height() - 1 - y) * inset.width() + x) * 4]; };
    const Vector4 skeletonRect = skeletonCamera->pixelRect(), surfaceRect = surfaceCamera->pixelRect();
    int top = -1, bottom = -1;
    for (int y = int(skeletonRect.y); y < int(skeletonRect.y + skeletonRect.w); ++y)
        for (int x = int(skeletonRect.x); x < int(skeletonRect.x + skeletonRect.z); ++x)
            if (at(x, y)[3] > 128) {
                if (bottom < 0) bottom = y;
                top = y;
            }
    EXPECT_GT(top - bottom, int(skeletonRect.w) * 7 / 10) << "rows " << bottom << " to " << top;

    // The level shows beside it, tinted by the inset, and the inset shows each picture.
    std::set<int> seen;
    for (int y = int(surfaceRect.y); y < int(surfaceRect.y + surfaceRect.w); ++y)
        for (int x = int(surfaceRect.x); x < int(surfaceRect.x + surfaceRect.z); ++x) {
            const uint8_t* p = at(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    EXPECT_GT(seen.size(), 8u) << "more than the background";
    for (RawImage* image :
         UIManager::I()->GetPanel<PanelInGame>()->_uiXRay->GetComponentsInChildren<RawImage>()) {
        EXPECT_EQ(image->texture, skeletonCamera->targetTexture);
        const Camera* from = image->gameObject().name() == "Surface" ? surfaceCamera : skeletonCamera;
        EXPECT_EQ(image->uvRect, Vector4(from->rect.x, from->rect.y, from->rect.width, from->rect.height));
    }
}

// The inset's two cameras draw nothing while the inset is hidden (the first half second of a
// break, and after it), and from the inset's first frame on draw at its size on screen.
TEST_F(GameRenderTest, TheXRayCamerasDrawOnlyWhileTheInsetShows) {
    StartUp();
    GameMaster::I()->StartGame();
    RunFrames(10);
    CameraManager* cameras = CameraManager::I();
    PanelInGame* panel = UIManager::I()->GetPanel<PanelInGame>();
    Transform* pelvis = nullptr;
    for (PlayerBone* b : GamePlayController::I()->PlayerController()->GetComponentsInChildren<PlayerBone>())
        if (b->TypeBone() == TypeBone::Pelvic) pelvis = &b->GetTarget();
    ASSERT_NE(pelvis, nullptr);
    Camera* skeletonCamera = cameras->CameraXRay()->GetComponent<Camera>();
    Camera* surfaceCamera = cameras->CameraXRay()->_surfaceCamera.get();
    ASSERT_NE(surfaceCamera, nullptr);
    const int alone = render->stats().cameras;

    panel->ShowUIXray(0.25f);
    cameras->CameraXRay()->Show(pelvis);
    int hiddenFrames = 0;
    while (!panel->_uiXRay->activeInHierarchy() && hiddenFrames < 120) {
        RunFrames(1);
        ++hiddenFrames;
        if (!panel->_uiXRay->activeInHierarchy()) {
            ASSERT_EQ(render->stats().cameras, alone);
        }
    }
    ASSERT_TRUE(panel->_uiXRay->activeInHierarchy());
    EXPECT_GT(hiddenFrames, 10);
    // The frame that first showed the inset drew both pictures, side by side at the inset's size:
    // 310 × 430 reference units on a 270 × 480 screen (a quarter of the reference width).
    EXPECT_EQ(render->stats().cameras, alone + 2);
    const RenderTexture& inset = *skeletonCamera->targetTexture;
    EXPECT_EQ(inset.width(), 2 * 78);
    EXPECT_EQ(inset.height(), 108);
    EXPECT_EQ(skeletonCamera->pixelRect(), Vector4(78, 0, 78, 108));
    EXPECT_EQ(surfaceCamera->pixelRect(), Vector4(0, 0, 78, 108));
    std::vector<uint8_t> px;
    ASSERT_TRUE(render->device().ReadTexture(inset, px));
    int skeleton = 0;
    for (int y = 0; y < inset.height(); ++y)
        for (int x = 78; x < inset.width(); ++x) skeleton += px[size_t(y * inset.width() + x) * 4 + 3] > 128;
    EXPECT_GT(skeleton, 100);

    panel->HideUIXRay();
    cameras->CameraXRay()->Hide();
    RunFrames(2);
    EXPECT_EQ(render->stats().cameras, alone);
}

TEST_F(GameRenderTest, ABonusLevelIsFilmedByTheBonusCamera) {
    WriteSave(R"({"Level":4})");
    StartUp();
    RunFrames(30);
    EXPECT_GT(Colours("bonus"), 30);
    EXPECT_EQ(CameraManager::I()->Brain()->ActiveVirtualCamera(), CameraManager::I()->CamLevelBonus());
}

}  // namespace
}  // namespace rd
