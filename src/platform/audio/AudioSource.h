#pragma once
// A sound player on a game object. Settings are plain fields read by the audio module every
// frame; settings no backend uses (effects bypasses, reverb mix, Doppler, spread) are kept and
// readable. Playback follows unscaled time times pitch: the game's time scale never bends it.
// Disabling the source (or its object) stops it.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;  ///< none: straight to the output
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    int priority = 128;  ///< 0 most important .. 256 least; the least important lose their voice first
    float volume = 1;
    float pitch = 1;
    float panStereo = 0;     ///< −1 left .. 1 right, for the 2D part
    float spatialBlend = 0;  ///< 0 = 2D (unattenuated), 1 = 3D
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;  ///< degrees
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;    ///< world units: full volume inside
    float maxDistance = 500;  ///< world units: attenuation stops changing beyond
    /// Custom roll-off: gain at distance / maxDistance, piecewise linear, sorted by x.
    std::vector<Vector2> customRolloffCurve{{0, 1}, {1, 0}};
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    bool loop = false;
    bool playOnAwake = true;

    ~AudioSource() override;

    /// Starts the clip from `time()` (0 after a stop or an end); a playing source restarts.
    void Play();
    /// Holds the position; Play or UnPause goes on from it.
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_playing && m_paused; }
    /// Playback position in seconds of the clip.
    float time() const { return float(m_time); }
    void SetTime(float seconds);

    /// Attenuation of the 3D part at `distance` world units, in [0, 1].
    float Attenuation(float distance) const;
    /// What was last handed to the backend (gain after mixer, listener and distance).
    const VoiceParams& output() const { return m_output; }
    bool hasVoice() const { return m_voice >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    double m_time = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_voicePaused = false;
    bool m_registered = false;
    int m_voice = -1;
    VoiceParams m_output;
};

}  // namespace rd
