/*
 * Checks how injected pointer and key events become the touch, mouse and key state that game code
 * reads. Events are queued by the Inject calls and take effect when a frame runs, so each test
 * injects, runs a frame and then looks at the state of that frame. Input is static and outlives
 * the engine, which is why the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class InputTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        // Called for its effect on the engine. The result is not needed, as the tests talk to the
        // static Input.
        engine->GetModule<InputModule>();
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(InputTest, InjectedDragGoesThroughEveryPhaseThenDisappears) {
    // The 7 is the pointer's own id. The touch gets a separate fingerId, counted from 0.
    Input::InjectPointer(PointerEventType::Down, 100, 200, 7);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointer(PointerEventType::Move, 110, 190, 7);
    Input::InjectPointer(PointerEventType::Move, 130, 180, 7);
    // Both moves fall into one frame and are merged: the delta runs from (100, 200) to (130, 180),
    // which is (30, -20).
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, Vector2(100, 200));

    Input::InjectPointer(PointerEventType::Up, 130, 180, 7);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame and is removed in the next.
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsReportedBeganThenEnded) {
    Input::InjectPointer(PointerEventType::Down, 10, 10);
    // Both events are waiting when the frame runs. The lift is kept for the following frame, so
    // that a quick tap still shows a Began phase.
    Input::InjectPointer(PointerEventType::Up, 10, 10);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdsAndTheMouseFollowsThePrimaryFinger) {
    Input::InjectPointer(PointerEventType::Down, 10, 10, 100);
    Input::InjectPointer(PointerEventType::Down, 50, 50, 200);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));

    Input::InjectPointer(PointerEventType::Up, 10, 10, 100);
    // Two frames are needed: the first reports the touch as Ended, the second removes it and frees
    // id 0.
    RunFrames(2);
    Input::InjectPointer(PointerEventType::Move, 60, 40, 200);
    Input::InjectPointer(PointerEventType::Down, 5, 5, 300);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // The index is not the finger id: the remaining finger moves up to index 0 but keeps id 1 for
    // as long as it is down.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is reused
    // The primary pointer passes to the next finger that goes down, not to one already down.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
}

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    Input::InjectKey(Key::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    RunFrames(1);
    // The key is still held, but the down edge lasts only for the frame that took in the press.
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::InjectKey(Key::Escape, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::R));
}

TEST_F(InputTest, MovesAndLiftsOfUnknownFingersAreIgnored) {
    Input::InjectPointer(PointerEventType::Move, 1, 1, 4);
    Input::InjectPointer(PointerEventType::Up, 1, 1, 4);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // Index 3 is out of range with no touches present, and reading it gives a touch with fingerId
    // 0.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace rd
