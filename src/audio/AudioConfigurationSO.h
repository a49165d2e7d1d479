/*
 * Holds playback settings as plain fields, with defaults for a 3D sound, so that one asset can
 * serve several sources. ApplyTo only reads them, and the priority is also reachable as a plain
 * number.
 */
#pragma once
// The settings a sound is played with, copied onto a source by ApplyTo.
#include "audio/PriorityLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"

namespace rd {

class AudioMixerGroup;

class AudioConfigurationSO : public Asset {
public:
    AudioMixerGroup* OutputAudioMixerGroup = nullptr;
    PriorityLevel _priorityLevel = PriorityLevel::Standard;
    bool Mute = false;
    float Volume = 1;
    float Pitch = 1;
    float PanStereo = 0;
    float ReverbZoneMix = 1;
    float SpatialBlend = 1;  ///< 0 = 2D, 1 = 3D
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;
    float MinDistance = 0.1f;
    float MaxDistance = 50;
    int Spread = 0;  ///< degrees
    float DopplerLevel = 1;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    bool IgnoreListenerVolume = false;
    bool IgnoreListenerPause = false;

    int Priority() const { return int(_priorityLevel); }
    // The cast checks nothing: 100 is stored and comes back from Priority as 100, though no level
    // has that value.
    void SetPriority(int value) { _priorityLevel = PriorityLevel(value); }

    void ApplyTo(AudioSource& audioSource) const;
};

}  // namespace rd
