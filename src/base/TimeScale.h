#pragma once
// The one owner of Time's scale. Gameplay asks for its speed (1, or the break sequence's slow
// motion) and the pause stops time over it: a pause never loses the slow motion it interrupts,
// and the slow motion ending during a pause never restarts time. A hold (the replay viewer on
// top of the game) stops time the same way, apart from the pause: either keeps time stopped.
namespace rd {

class TimeScale {
public:
    static void SetGameplay(float scale);
    static float gameplay() { return s_gameplay; }
    static void SetPaused(bool paused);
    static bool paused() { return s_paused; }
    static void SetHeld(bool held);
    static bool held() { return s_held; }

private:
    static void Apply();
    static inline float s_gameplay = 1;
    static inline bool s_paused = false;
    static inline bool s_held = false;
};

}  // namespace rd
