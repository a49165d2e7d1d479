#pragma once
// Plays a recorded level again: once the level is ready it starts play with the recorded seed
// and fixed-step phase, feeds the recorded input through the input tape and compares the
// physics checksums; the run quits when the level's play ends, or, when asked, opens the replay
// viewer on the fall just played and quits once it closes. When the state differs from the
// recording it stops at once with "replay diverged at t = …" (t: seconds since play began).
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "replay/ReplayFile.h"

namespace rd {

class ReplayPlayer final : public EngineModule {
public:
    explicit ReplayPlayer(Engine& engine);
    ~ReplayPlayer() override;
    /// `viewAtEnd`: open the viewer when the level ends (its clips are named after `path`).
    void Start(ReplayFile replay, bool viewAtEnd = false, std::string path = "");
    bool finished() const { return m_finished; }
    /// Why the replay stopped short, or "".
    const std::string& failure() const { return m_failure; }

private:
    void BeginPlay();
    void Check();
    void Diverged();

    Engine& m_engine;
    int m_inputId = 0;
    int m_lateId = 0;
    ReplayFile m_replay;
    bool m_playing = false;
    std::optional<int> m_readyFrame;  ///< when the level was ready
    bool m_finished = false;
    bool m_viewAtEnd = false;
    std::string m_path;
    double m_startTime = 0;
    std::string m_failure;
};

}  // namespace rd
