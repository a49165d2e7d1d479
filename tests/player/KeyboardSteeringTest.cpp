// Desktop steering: arrow keys and WASD, pressed through the input module, push the in-game
// joystick's axes and walk the character that way.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "player/PlayerFixture.h"

namespace rd {
namespace {

// The direction must have length 1, since the test takes its dot product with a normalised vector
// as the cosine of the angle.
struct Steer {
    const char* name;
    Key key;
    Vector3 direction;  ///< in the world: up on the screen is +z
};

void PrintTo(const Steer& s, std::ostream* os) {
    *os << s.name;
}

class KeyboardSteeringTest : public test::PlayerFixture, public ::testing::WithParamInterface<Steer> {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The result is not needed; the call is there so that the engine has its input module
        // before any key is injected.
        engine->GetModule<InputModule>();
    }
    void TearDown() override {
        // Input is static state shared between tests, and the last test below ends with a key
        // still held.
        Input::Reset();
        PlayerFixture::TearDown();
    }
};

TEST_P(KeyboardSteeringTest, HoldingTheKeyWalksTheCharacterThatWayUntilReleased) {
    Play();
    RunFrames(2);
    Vector3 from = player->transform().position();
    Input::InjectKey(GetParam().key, true);
    RunFor(0.4f);
    Vector3 walked = player->transform().position() - from;
    // Height is dropped, so settling onto the platform does not count as walking.
    walked.y = 0;
    // Full speed for 0.4 s would cover 0.4 of _speedMove; asking for 0.3 leaves a tenth of a
    // second for getting started.
    EXPECT_GT(glm::length(walked), player->PlayerMovement()->_speedMove * 0.3f);
    // A cosine above 0.99 keeps the walk within about 8 degrees of the key's direction.
    EXPECT_GT(glm::dot(glm::normalize(walked), GetParam().direction), 0.99f);

    Input::InjectKey(GetParam().key, false);
    RunFrames(2);
    // Taken two frames after the release, so the key-up has been processed before standing still
    // is measured.
    Vector3 stopped = player->transform().position();
    RunFor(0.3f);
    EXPECT_LT(glm::distance(player->transform().position(), stopped), 0.01f)
        << "the key let go stops the walk";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardSteeringTest,
    ::testing::Values(Steer{"W", Key::W, {0, 0, 1}}, Steer{"ArrowRight", Key::Right, {1, 0, 0}},
                      Steer{"A", Key::A, {-1, 0, 0}}, Steer{"ArrowDown", Key::Down, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<Steer>& info) { return std::string(info.param.name); });

// Has no parameter, so GetParam must not be called here. Key and stick point in opposite
// directions along x, so the sign of the movement shows which one won.
TEST_F(KeyboardSteeringTest, AFingerOnTheStickWinsOverTheKeys) {
    Play();
    RunFrames(2);
    Vector3 from = player->transform().position();
    Input::InjectKey(Key::Left, true);
    Stick({25, 0});
    RunFor(0.4f);
    EXPECT_GT(player->transform().position().x - from.x, 0.1f) << "walked right with the finger, not left";
}

}  // namespace
}  // namespace rd
