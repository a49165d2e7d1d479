#pragma once
// What the player's hands gave the game, frame by frame: the stick and the primary pointer.
// Recording quantises each value the game reads and hands back the quantised value, so a tape
// played back gives the game exactly what it saw. Frames count from Start(); a value read more
// than once in a frame reads the same.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace rd {

struct TapeFrame {
    int16_t stickX = 0, stickY = 0;  ///< axes in 1/kStickUnit
    bool pointerDown = false;        ///< went down this frame
    bool pointerHeld = false;
    int32_t pointerX = 0, pointerY = 0;  ///< screen pixels in 1/kPixelUnit
    /// The frame's duration in microseconds from the real clock; 0 for the simulated clock's
    /// exact 1/60 s.
    int32_t frameMicros = 0;
    bool operator==(const TapeFrame&) const = default;
};

class InputTape {
public:
    static constexpr float kStickUnit = 4096;
    static constexpr float kPixelUnit = 8;
    enum class Mode { Off, Record, Play };

    static void StartRecording(int frame);
    static void StartPlaying(std::vector<TapeFrame> frames, int frame);
    /// Off again; the frames recorded so far are returned.
    static std::vector<TapeFrame> Stop();
    static Mode mode() { return s_mode; }
    /// Frames since Start() at `frame`.
    static int FrameIndex(int frame) { return frame - s_startFrame; }

    /// The duration of frame number `frame` (its frameCount), as the clock measured it (`live`;
    /// `simulated`: from the simulated clock). Real-clock durations are kept to the microsecond.
    static double FrameDuration(int frame, double live, bool simulated);
    static Vector2 Stick(Vector2 live);
    static bool PointerDown(bool live);
    static bool PointerHeld(bool live);
    static Vector2 PointerPosition(Vector2 live);

private:
    static TapeFrame& Current() { return At(FrameIndex(Time::frameCount())); }
    static TapeFrame& At(int index);
    static inline Mode s_mode = Mode::Off;
    static inline int s_startFrame = 0;
    static inline std::vector<TapeFrame> s_frames;
    static inline TapeFrame s_idle;
};

}  // namespace rd
