/*
 * Checks the two ways a wall between camera and character gets out of the view: DetectObjectHide
 * switches off the renderer of a blocking wall tagged HideObject, and CutoutObject writes cut-out
 * values into the materials of blocking walls. The fixture places the camera and the character; a
 * test adds walls, puts one or both components on the camera object and runs frames so that they
 * act. Results are read back from the renderer's enabled flag, `_currentHide` and the material
 * properties.
 */
#include <gtest/gtest.h>

#include "camera/CutoutObject.h"
#include "camera/DetectObjectHide.h"
#include "core/GamePlayController.h"
#include "level/LevelConfig.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

// The camera at the origin looks along +z at the character 10 units away; walls stand between.
class OccluderTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 1080/1920 is exactly 9/16, the aspect the cut-out test divides by.
        Screen::SetSize(1080, 1920);
        character = GameObject::Create("Character");
        character->transform().SetPosition({0.5f, 0.8f, 10});
        cameraGo = GameObject::Create("Camera");
        camera = cameraGo->AddComponent<Camera>();
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
    // Collider and mesh get the same size, so what blocks the line is also what is drawn. The line
    // from the origin to (0.5, 0.8, 10) passes z = 5 at (0.25, 0.4), close to the centre of a wall
    // at x = 0; a wall at x = 30 or 40 is far aside.
    GameObject* Wall(const char* name, float z, const char* tag, float x = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({x, 0, z});
        go->SetTag(tag);
        go->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
        // Each wall gets a material of its own, so a value written for one wall cannot show up on
        // another.
        go->AddComponent<MeshRenderer>(Primitives::Box({4, 4, 0.5f}),
                                       std::make_shared<Material>(Shader::Get(ShaderKind::CutoutWall)));
        return go;
    }
    DetectObjectHide* Detect() {
        auto* d = cameraGo->AddComponent<DetectObjectHide>();
        d->_target = &character->transform();
        return d;
    }
    static bool Drawn(GameObject* go) { return go->GetComponent<MeshRenderer>()->enabled(); }

    GameObject* character = nullptr;
    GameObject* cameraGo = nullptr;
    Camera* camera = nullptr;
};

TEST_F(OccluderTest, OnlyATaggedBlockerIsHiddenAndItKeepsItsCollider) {
    GameObject* plain = Wall("Plain", 8, "Untagged", 30);
    GameObject* tagged = Wall("Pillar", 5, Tag::HideObject);
    auto* detect = Detect();
    RunFrames(1);
    EXPECT_FALSE(Drawn(tagged));
    EXPECT_TRUE(tagged->activeSelf());
    EXPECT_TRUE(tagged->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(detect->_currentHide.get(), tagged);
    EXPECT_TRUE(Drawn(plain));

    // The pillar moves out of the line of sight: shown again, and nothing is hidden.
    tagged->transform().SetPosition({30, 0, 5});
    // The walls change places: the line is still blocked, but now by the untagged one, so this
    // shows that the tag decides and not the blocking alone.
    plain->transform().SetPosition({0, 0, 8});
    RunFrames(1);
    EXPECT_TRUE(Drawn(tagged));
    EXPECT_TRUE(Drawn(plain));  // the nearest blocker is untagged
    EXPECT_EQ(detect->_currentHide.get(), nullptr);
}

TEST_F(OccluderTest, NothingIsHiddenWhenTheCharacterIsInactiveOrInABonusLevel) {
    // The second half builds a GamePlayController without any save data in the scene, so this
    // error is declared as expected beforehand.
    ExpectLog(LogLevel::Error, "GameMaster: no DataManager holds the save record");
    GameObject* tagged = Wall("Pillar", 5, Tag::HideObject);
    Detect();
    character->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Drawn(tagged));

    // With the character active again, only the bonus level can keep the pillar drawn in the
    // second half.
    character->SetActive(true);
    auto* config = GameObject::Create("LevelConfig")->AddComponent<LevelConfig>();
    config->_levelGroupInfos = {
        LevelGroupInfo{0, nullptr, nullptr, {LevelInfo{0, TypeLevel::Bonus, "Level_Bonus_01"}}}};
    auto* controller = GameObject::Create("GamePlayController")->AddComponent<GamePlayController>();
    controller->Init();
    // Without this precondition the check below would say nothing about bonus levels.
    ASSERT_TRUE(controller->IsLevelBonus());
    RunFrames(1);
    EXPECT_TRUE(Drawn(tagged));
}

TEST_F(OccluderTest, CutoutWritesTheCharactersViewportPointOverThePortraitAspect) {
    GameObject* near = Wall("Near", 4, "Untagged");
    GameObject* far = Wall("Far", 7, "Untagged");
    GameObject* aside = Wall("Aside", 6, "Untagged", 40);
    Material* untouched = aside->GetComponent<MeshRenderer>()->material();
    Vector4 before = untouched->GetVector("_CutoutPos");
    auto* cutout = cameraGo->AddComponent<CutoutObject>();
    cutout->targetObject = &character->transform();
    // Nothing here assigns the camera: the component already has it when AddComponent returns.
    ASSERT_EQ(cutout->mainCamera, camera);
    RunFrames(1);

    Vector3 v = camera->WorldToViewportPoint(character->transform().position());
    ASSERT_EQ(Screen::aspect(), 9.0f / 16.0f);
    for (GameObject* wall : {near, far}) {
        Material* m = wall->GetComponent<MeshRenderer>()->material();
        // Only y is divided by the aspect: a viewport y of 0.45 would be stored as 0.45 / 0.5625 =
        // 0.8. Both walls in the line are written, the far one too, whatever their tag.
        EXPECT_EQ(m->GetVector("_CutoutPos"), Vector4(v.x, v.y / (9.0f / 16.0f), 0, 0)) << wall->name();
        EXPECT_EQ(m->GetFloat("_CutoutSize"), 0.1f);
        EXPECT_EQ(m->GetFloat("_FalloffSize"), 0.05f);
    }
    EXPECT_EQ(untouched->GetVector("_CutoutPos"), before);
    EXPECT_EQ(untouched->GetFloat("_CutoutSize"), 0.0f);
}

TEST_F(OccluderTest, AWallThatStopsBlockingKeepsTheLastValues) {
    GameObject* wall = Wall("Wall", 5, "Untagged");
    auto* cutout = cameraGo->AddComponent<CutoutObject>();
    cutout->targetObject = &character->transform();
    RunFrames(1);
    Material* m = wall->GetComponent<MeshRenderer>()->material();
    Vector4 written = m->GetVector("_CutoutPos");
    // The line now passes z = 5 at x = -10, well clear of the wall. Its material is not reset, so
    // the last written point stays.
    character->transform().SetPosition({-20, 0, 10});
    RunFrames(1);
    EXPECT_EQ(m->GetVector("_CutoutPos"), written);
}

TEST_F(OccluderTest, ARunThatShowsNothingNeitherHidesNorCutsOut) {
    // Set before the components are added, so that no frame runs without it. The pillar is tagged
    // and in the line, so it would otherwise be both hidden and cut out.
    engine->GetModule<RenderModule>().nothingShown = true;
    GameObject* tagged = Wall("Pillar", 5, Tag::HideObject);
    auto* detect = Detect();
    auto* cutout = cameraGo->AddComponent<CutoutObject>();
    cutout->targetObject = &character->transform();
    RunFrames(2);
    EXPECT_TRUE(Drawn(tagged));
    EXPECT_EQ(detect->_currentHide.get(), nullptr);
    EXPECT_EQ(tagged->GetComponent<MeshRenderer>()->material()->GetFloat("_CutoutSize"), 0.0f);
}

}  // namespace
}  // namespace rd
