#pragma once
// Renders nothing. Playback still runs in the audio module, so isPlaying, clip ends and fades
// behave as with a device.
#include "platform/audio/AudioBackend.h"

namespace rd {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoices = 64;
    const char* name() const override { return "null"; }
    int voiceCount() const override { return kVoices; }
    void Start(int, const AudioClip&, float, const VoiceParams&) override {}
    void Set(int, const VoiceParams&) override {}
    void Seek(int, float) override {}
    void SetPaused(int, bool) override {}
    void Stop(int) override {}
};

}  // namespace rd
