#pragma once
// Sound effects by name. For now it hands out keys and writes each start and stop to the trace;
// the audio player behind it plays them.
#include "audio/AudioCueKey.h"
#include "base/GameTypes.h"
#include "base/Singleton.h"
#include "platform/core/Math.h"

namespace rd {

class SoundManager : public Singleton<SoundManager> {
public:
    AudioCueKey PlaySFX(TypeSound typeSound);
    AudioCueKey PlaySFX(TypeSound typeSound, const Vector3& position);
    /// Stops the cue of `key`; the invalid key stops nothing.
    void StopSFX(const AudioCueKey& key);

private:
    int m_nextKey = 0;
};

}  // namespace rd
