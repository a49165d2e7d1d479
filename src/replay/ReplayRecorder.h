#pragma once
// Records every level played: from the start of play to its end, what decides the level (its
// header), the player's input through the input tape and a physics checksum every
// ReplayFile::kChecksumFrames frames. At the end of the level the replay is written in one
// atomic write into the replays folder, with the view track of the level (ViewTrackRecorder).
#include <map>
#include <string>

#include "base/GameTypes.h"

#include "platform/core/Engine.h"
#include "replay/ReplayFile.h"

namespace rd {

class ReplayRecorder final : public EngineModule {
public:
    explicit ReplayRecorder(Engine& engine);
    ~ReplayRecorder() override;
    /// Records the levels started from now on.
    void Start();
    /// The file of the last level recorded, or "".
    const std::string& lastPath() const { return m_lastPath; }
    /// The checksum of the ragdoll in play (the character's, or the bonus level's).
    static uint32_t RagdollChecksum();

private:
    void OnGameReady();
    void OnPlayGame();
    void Tick();
    void Finish(int endFrame);
    void NoteBreaks(int frame);

    Engine& m_engine;
    int m_systemId = 0;
    bool m_recording = false;
    int m_readyFrame = 0;
    ReplayFile m_file;
    std::map<TypeBone, int32_t> m_broken;  ///< break counts as last seen
    std::string m_lastPath;
};

}  // namespace rd
