/*
 * Records the stick, pointer and frame durations per frame, and plays them back in place of live
 * input. Each reader takes the live value: Off returns it unchanged, Record stores it rounded and
 * returns the rounded value, and Play returns the stored one. At finds the entry from the frame's
 * distance to the start frame.
 */
#include "platform/input/InputTape.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Clamping before scaling keeps the result within T: a stick axis reaches at most 4096, which fits
// int16_t. An axis of 0.3 gives 1228.8, stored as 1229 and read back as about 0.30005.
template <class T>
T Quantise(float value, float unit, float limit) {
    return T(std::lround(std::clamp(value, -limit, limit) * unit));
}

}  // namespace

void InputTape::StartRecording(int frame) {
    s_mode = Mode::Record;
    s_startFrame = frame;
    s_frames.clear();
    // About a minute of play, so recording a level allocates once.
    s_frames.reserve(4096);
}

void InputTape::StartPlaying(std::vector<TapeFrame> frames, int frame) {
    s_mode = Mode::Play;
    s_startFrame = frame;
    s_frames = std::move(frames);
}

// The swap hands over the frames and leaves the tape empty for the next start.
std::vector<TapeFrame> InputTape::Stop() {
    s_mode = Mode::Off;
    std::vector<TapeFrame> out;
    out.swap(s_frames);
    return out;
}

TapeFrame& InputTape::At(int index) {
    // s_idle is shared and cleared on each use, so writes through an earlier reference don't show
    // up later.
    if (index < 0) return s_idle = TapeFrame{};
    if (s_mode == Mode::Record) {
        // Frames nobody read repeat the last value, which keeps the delta coding short.
        while (int(s_frames.size()) <= index)
            s_frames.push_back(s_frames.empty() ? TapeFrame{} : s_frames.back());
        return s_frames[size_t(index)];
    }
    // Past the end of the tape the hands are off.
    if (size_t(index) >= s_frames.size()) return s_idle = TapeFrame{};
    return s_frames[size_t(index)];
}

double InputTape::FrameDuration(int frame, double live, bool simulated) {
    const int index = FrameIndex(frame);
    // The tape's end is checked before At, whose idle frame has a duration of 0 and would read as
    // a simulated frame.
    if (s_mode == Mode::Off || index < 0 || (s_mode == Mode::Play && size_t(index) >= s_frames.size()))
        return live;
    TapeFrame& f = At(index);
    // A real duration is stored as at least 1, because 0 marks the simulated clock. 16.667 ms
    // becomes 16667, and anything over a second is cut to one second.
    if (s_mode == Mode::Record)
        f.frameMicros = simulated ? 0 : std::max(1, Quantise<int32_t>(float(live), 1e6f, 1.0f));
    if (f.frameMicros == 0) return simulated ? live : 1.0 / 60.0;
    return f.frameMicros / 1e6;
}

Vector2 InputTape::Stick(Vector2 live) {
    if (s_mode == Mode::Off) return live;
    TapeFrame& f = Current();
    if (s_mode == Mode::Record) {
        f.stickX = Quantise<int16_t>(live.x, kStickUnit, 1.0f);
        f.stickY = Quantise<int16_t>(live.y, kStickUnit, 1.0f);
    }
    return {float(f.stickX) / kStickUnit, float(f.stickY) / kStickUnit};
}

bool InputTape::PointerDown(bool live) {
    if (s_mode == Mode::Off) return live;
    TapeFrame& f = Current();
    if (s_mode == Mode::Record) f.pointerDown = live;
    return f.pointerDown;
}

bool InputTape::PointerHeld(bool live) {
    if (s_mode == Mode::Off) return live;
    TapeFrame& f = Current();
    if (s_mode == Mode::Record) f.pointerHeld = live;
    return f.pointerHeld;
}

// Positions are kept to an eighth of a pixel: 100.3 is stored as 802 and returned as 100.25.
Vector2 InputTape::PointerPosition(Vector2 live) {
    if (s_mode == Mode::Off) return live;
    TapeFrame& f = Current();
    if (s_mode == Mode::Record) {
        f.pointerX = Quantise<int32_t>(live.x, kPixelUnit, 1e6f);
        f.pointerY = Quantise<int32_t>(live.y, kPixelUnit, 1e6f);
    }
    return {float(f.pointerX) / kPixelUnit, float(f.pointerY) / kPixelUnit};
}

}  // namespace rd
