#pragma once
// Game time. `time` and `deltaTime` are scaled by `timeScale`; inside a fixed step they read the
// fixed-step values. Fixed steps are 0.02 s of scaled time; a frame adds at most
// `maximumDeltaTime` of scaled time so a slow frame never snowballs.
namespace rd {

class Time {
public:
    static float time() { return float(s.inFixed ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixed ? s.fixedTime : s.time; }
    static float deltaTime() { return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float unscaledTime() { return float(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float fixedTime() { return float(s.fixedTime); }
    static float realtimeSinceStartup() { return float(s.unscaledTime); }
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixed; }
    static float timeScale() { return s.timeScale; }
    /// Negative values read as 0. A change is written to the trace.
    static void SetTimeScale(float value);
    static constexpr float maximumDeltaTime = 0.3333f;
    /// Scaled time banked towards the next fixed step (time − fixedTime). A replay starts from the
    /// recorded value, so its fixed steps fall on the same frames as the original's.
    static double fixedAccumulator() { return s.accumulator; }
    static void SetFixedAccumulator(double value) {
        s.accumulator = value;
        s.fixedTime = s.time - value;
    }

private:
    friend class Engine;
    struct State {
        double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        int frameCount = 0;
        bool inFixed = false;
    };
    static State s;
};

}  // namespace rd
