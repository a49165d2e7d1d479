#pragma once
// An AudioManager on its own: a mixer with Master/Music/SFX, an emitter pool, the two cue
// channels, the two switch channels and a 2D configuration. Cues are made from tone clips.
#include <memory>
#include <vector>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/AudioManager.h"
#include "audio/SoundEmitter.h"
#include "base/BoolEventChannelSO.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "pooling/SoundEmitterPoolSO.h"
#include "support/EngineFixture.h"

namespace rd::test {

class AudioFixture : public EngineFixture {
public:
    void SetUp() override;
    /// RunFrames, for the case tables.
    void Frames(int n) { RunFrames(n); }

    /// A clip of `seconds` (a quiet tone), owned by the fixture.
    const AudioClip* Clip(float seconds);
    /// A cue with one group per entry of `groups`, each holding those clips.
    AudioCueSO* Cue(bool looping, std::vector<std::vector<const AudioClip*>> groups,
                    SequenceMode mode = SequenceMode::RandomNoImmediateRepeat);
    /// Pool members handed out and not returned.
    int EmittersInUse() const;
    float MixerDb(const char* parameter) const;

    AudioManager* manager = nullptr;
    AudioMixer* mixer = nullptr;
    SoundEmitterPoolSO* pool = nullptr;
    AudioCueEventChannelSO* sfx = nullptr;
    AudioCueEventChannelSO* music = nullptr;
    BoolEventChannelSO* soundSwitch = nullptr;
    BoolEventChannelSO* musicSwitch = nullptr;
    AudioConfigurationSO* config = nullptr;
    AudioConfigurationSO* musicConfig = nullptr;

private:
    std::vector<std::unique_ptr<AudioClip>> m_clips;
    int m_cues = 0;
};

}  // namespace rd::test
