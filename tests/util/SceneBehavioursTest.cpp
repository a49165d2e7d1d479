/*
 * Checks small scene components by letting the engine run them on simulated time. The usual path
 * is to create an object, add the component, set its fields before the first frame, step frames or
 * seconds, and read the effect on the object. Timed components are probed just before and just
 * after their delay, with margins wider than one frame. Input is reset after each test because an
 * injected pointer stays down until something releases it.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Skybox.h"
#include "support/EngineFixture.h"
#include "util/AddRandomForceAtStart.h"
#include "util/AutoRotate.h"
#include "util/DestroyByTime.h"
#include "util/HideByTime.h"
#include "util/HideByTouchScreen.h"
#include "util/MoveBetweenTwoPoint.h"
#include "util/RandomSkyboxAtStart.h"
#include "util/StaticBatchingInStart.h"
#include "util/VisibleRenderEvent.h"

namespace rd {
namespace {

class SceneBehavioursTest : public test::EngineFixture {
protected:
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    GameObject* Thing(const char* name = "Thing") { return GameObject::Create(name); }
    // Gives the object a box mesh and a material of its own, so that the renderer has something to
    // cull.
    MeshRenderer* Drawn(GameObject* go) {
        return go->AddComponent<MeshRenderer>(Primitives::Box(), std::make_shared<Material>());
    }
};

TEST_F(SceneBehavioursTest, HideByTouchScreenIgnoresTouchesUntilItsTimeHasPassed) {
    GameObject* go = Thing();
    engine->GetModule<InputModule>();
    go->AddComponent<HideByTouchScreen>();  // default 1.5 s
    Input::InjectPointer(PointerEventType::Down, 100, 100);
    // Stops three frames short of the 1.5 s limit, with the finger already down, to show that an
    // early touch does not hide the object.
    RunFor(1.45f);
    EXPECT_TRUE(go->activeSelf());
    // Held through the wait: hidden in the first frame past 1.5 s.
    while (Time::time() <= 1.5f) {
        EXPECT_TRUE(go->activeSelf());
        RunFrames(1);
    }
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SceneBehavioursTest, HideByTouchScreenStaysWithoutATouch) {
    GameObject* go = Thing();
    // The run lasts five times this wait, so passing time alone is shown not to hide the object.
    go->AddComponent<HideByTouchScreen>()->_timeCheckAfterEnable = 0.2f;
    RunFor(1.0f);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(SceneBehavioursTest, AutoRotateWithoutRandomnessTurnsAtExactlyItsSpeed) {
    GameObject* go = Thing();
    auto* rotate = go->AddComponent<AutoRotate>();
    rotate->_dirRotate = {0, 1, 0};
    rotate->_speedRotate = 90;
    RunFrames(1);  // Start, then the first turn
    EXPECT_EQ(rotate->_speed, 90.0f);
    EXPECT_EQ(rotate->_dir, Vector3(0, 1, 0));
    // Taken after the start frame, so the angle covers exactly the next 60 frames: 60 steps of
    // 1/60 s at 90 degrees a second make 90 degrees.
    Vector3 before = go->transform().forward();
    RunFrames(60);
    Vector3 after = go->transform().forward();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    float turned = glm::degrees(std::acos(glm::clamp(glm::dot(before, after), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 90.0f, 0.05f);
}

TEST_F(SceneBehavioursTest, AutoRotatesStartingTogetherLeaveTheLastSeedInTheGenerator) {
    RunFor(1.2345f);  // an engine millisecond away from 0
    auto* first = Thing("A")->AddComponent<AutoRotate>();
    auto* last = Thing("B")->AddComponent<AutoRotate>();
    RunFrames(1);
    // Must come straight after the start frame, since the generator is shared and any other draw
    // would move it past the value looked for.
    const float drawn = Random::value();
    // The engine clock's millisecond at the start, added to the last one's id, explains the draw
    // (its start may have drawn its extra speed first); a run on the simulated clock repeats it.
    int matches = 0;
    const int now = int(Time::unscaledTimeAsDouble() * 1000.0) % 1000;
    // The start happened shortly before now, so the last 40 milliseconds are tried. The window may
    // cross a second: with now at 10 the first candidate is -30, which wraps to 970.
    for (int ms = now - 40; ms <= now; ++ms) {
        Random::InitState(last->SeedFor((ms + 1000) % 1000));
        const float a = Random::value(), b = Random::value();
        // Adds at most one for each millisecond, whether the first or the second draw after
        // seeding is the match.
        matches += a == drawn || b == drawn;
    }
    EXPECT_GE(matches, 1);
    // For the same millisecond the two seeds still differ, so it is the last component's seed that
    // was found, not one both share.
    EXPECT_NE(first->SeedFor(0), last->SeedFor(0));
}

TEST_F(SceneBehavioursTest, DestroyByTimeDestroysAfterItsDelay) {
    GameObject* go = Thing();
    go->AddComponent<DestroyByTime>()->_timeDelay = 0.5f;
    // Turns false once the object is destroyed, which the plain pointer could not tell.
    Ref<GameObject> ref = go;
    RunFor(0.45f);
    EXPECT_TRUE(ref);
    RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneBehavioursTest, HideByTimeGivesAReshownObjectItsFullTime) {
    GameObject* go = Thing();
    go->AddComponent<HideByTime>()->_timeHide = 1.0f;
    RunFor(0.6f);
    // Switching off and on at 0.6 s starts the wait again, so hiding moves from 1.0 s to 1.6 s.
    // The checks at about 1.2 s and 1.7 s fall on either side of that.
    go->SetActive(false);
    go->SetActive(true);
    RunFor(0.6f);  // past the first enable's hide time
    EXPECT_TRUE(go->activeSelf());
    RunFor(0.5f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SceneBehavioursTest, MoveBetweenTwoPointShuttlesLinearlyAndStopsWhenDisabled) {
    GameObject* a = Thing("A");
    GameObject* b = Thing("B");
    b->transform().SetPosition({6, 0, 0});
    GameObject* go = Thing();
    // Off the line between the points, so a y near 0 after one frame shows that the move starts
    // from a point and not from where the object stood.
    go->transform().SetPosition({-5, -5, -5});
    auto* move = go->AddComponent<MoveBetweenTwoPoint>();
    move->_point1 = &a->transform();
    move->_point2 = &b->transform();
    move->_timeMove = 1;
    RunFrames(1);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-5f);
    // Subtracts the time already run, so the clock ends about one frame past 0.5 s.
    RunFor(0.5f - Time::time() + 1.0f / 60.0f);
    // The move began one frame in, hence the 1/60 taken off. At 6 units a second a frame covers
    // 0.1, so the tolerance allows for about one frame of difference.
    EXPECT_NEAR(go->transform().position().x, 6 * (Time::time() - 1.0f / 60.0f), 0.11f);
    RunFor(1.0f);  // on the way back
    EXPECT_LT(go->transform().position().x, 6.0f);
    move->SetEnabled(false);
    Vector3 stopped = go->transform().position();
    RunFor(0.3f);
    // Exact equality is right here: a move still running would have covered about 1.8 units in 0.3
    // s.
    EXPECT_EQ(go->transform().position(), stopped);
}

TEST_F(SceneBehavioursTest, StaticBatchingInStartCombinesAfterItsDelay) {
    GameObject* root = Thing("Level");
    auto* batching = root->AddComponent<StaticBatchingInStart>();
    batching->_delayStart = 0.3f;
    // One material object serves both pieces, so they differ in position alone.
    auto shared = std::make_shared<Material>();
    MeshRenderer* pieces[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::Create("Piece", &root->transform());
        piece->transform().SetPosition({float(i) * 2, 0, 0});
        pieces[i] = piece->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    }
    // The checks fall at about 0.25 s and 0.35 s, on either side of the 0.3 s delay.
    RunFor(0.25f);
    EXPECT_FALSE(pieces[0]->isPartOfStaticBatch());
    RunFor(0.1f);
    EXPECT_TRUE(pieces[0]->isPartOfStaticBatch());
    EXPECT_TRUE(pieces[1]->isPartOfStaticBatch());
}

TEST_F(SceneBehavioursTest, StaticBatchingInStartMergesNothingInARunThatShowsNothing) {
    // Set before the first frame, so the flag is already in place when the batching component
    // starts.
    engine->GetModule<RenderModule>().nothingShown = true;
    GameObject* root = Thing("Level");
    root->AddComponent<StaticBatchingInStart>();
    auto shared = std::make_shared<Material>();
    MeshRenderer* pieces[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::Create("Piece", &root->transform());
        piece->transform().SetPosition({float(i) * 2, 0, 0});
        pieces[i] = piece->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    }
    RunFor(0.1f);
    EXPECT_FALSE(pieces[0]->isPartOfStaticBatch());
    EXPECT_FALSE(pieces[1]->isPartOfStaticBatch());
}

TEST_F(SceneBehavioursTest, VisibleRenderEventReportsBothChanges) {
    engine->GetModule<RenderModule>();  // the null device still culls
    GameObject* cam = Thing("Camera");
    cam->AddComponent<Camera>();
    GameObject* go = Thing();
    go->transform().SetPosition({0, 0, 5});
    Drawn(go);
    auto* events = go->AddComponent<VisibleRenderEvent>();
    int shown = 0, hidden = 0;
    // Listeners are added before any frame runs, so the first change to visible is counted too.
    events->OnVisible.AddListener([&] { ++shown; });
    events->OnInvisible.AddListener([&] { ++hidden; });
    RunFrames(2);
    EXPECT_EQ(shown, 1);
    // The camera stays at the origin looking along positive z, so moving from z 5 to z -5 puts the
    // object behind it.
    go->transform().SetPosition({0, 0, -5});
    RunFrames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(SceneBehavioursTest, RandomSkyboxAtStartPicksFromItsList) {
    GameObject* cam = Thing("Camera");
    auto* sky = cam->AddComponent<Skybox>();
    auto* random = cam->AddComponent<RandomSkyboxAtStart>();
    auto a = std::make_shared<Material>(Shader::Get(ShaderKind::Sky));
    auto b = std::make_shared<Material>(Shader::Get(ShaderKind::Sky));
    random->_materials = {a, b};
    RunFrames(1);
    // The test never sets _skybox, so this shows the component found the Skybox on its own object.
    ASSERT_EQ(random->_skybox, sky);
    EXPECT_TRUE(sky->material == a || sky->material == b);
}

// One push to check. Both corners are equal in each case used, so a random draw between them has a
// single possible result and the direction can be known beforehand.
struct ForceCase {
    const char* name;
    Vector3 corner1, corner2;
    Vector3 expected;  ///< direction of the push; zero: none
};

class RandomForceTest : public SceneBehavioursTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(RandomForceTest, PushesOnceAlongTheNormalisedDraw) {
    const ForceCase& c = GetParam();
    GameObject* go = Thing();
    RigidbodyDef def;
    // Without gravity the push is the one source of velocity, so a zero draw must leave the body
    // at rest.
    def.useGravity = false;
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>(def);
    auto* force = go->AddComponent<AddRandomForceAtStart>();
    force->_dirRandom1 = c.corner1;
    force->_dirRandom2 = c.corner2;
    force->_forceValue = 50;
    RunFor(0.2f);
    Vector3 v = body->velocity();
    // Normalising a zero vector divides by zero, and the zero case would show that here as NaN.
    ASSERT_FALSE(std::isnan(v.x));
    if (c.expected == Vector3(0.0f)) {
        EXPECT_EQ(v, Vector3(0.0f));
    } else {
        ASSERT_GT(glm::length(v), 0.0f);
        // The dot product of two unit vectors is 1 when they point the same way, so direction is
        // tested and strength is not. Corner {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}.
        EXPECT_NEAR(glm::dot(glm::normalize(v), c.expected), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, RandomForceTest,
                         ::testing::Values(ForceCase{"Up", {0, 2, 0}, {0, 2, 0}, {0, 1, 0}},
                                           ForceCase{"Diagonal", {3, 0, 4}, {3, 0, 4}, {0.6f, 0, 0.8f}},
                                           ForceCase{"ZeroDrawNoPush", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
