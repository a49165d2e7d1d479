/*
 * Copies each setting of the configuration onto a source, overwriting what an earlier sound left
 * there. Clip, loop flag and playback position are not touched, so the caller sets those, and a
 * later change to the settings reaches a source only through another call.
 */
#include "audio/AudioConfigurationSO.h"

namespace rd {

void AudioConfigurationSO::ApplyTo(AudioSource& s) const {
    s.outputAudioMixerGroup = OutputAudioMixerGroup;
    s.mute = Mute;
    s.bypassEffects = BypassEffects;
    s.bypassListenerEffects = BypassListenerEffects;
    s.bypassReverbZones = BypassReverbZones;
    s.priority = Priority();
    s.volume = Volume;
    s.pitch = Pitch;
    s.panStereo = PanStereo;
    s.spatialBlend = SpatialBlend;
    s.reverbZoneMix = ReverbZoneMix;
    s.dopplerLevel = DopplerLevel;
    s.spread = float(Spread);
    s.rolloffMode = RolloffMode;
    s.minDistance = MinDistance;
    s.maxDistance = MaxDistance;
    s.ignoreListenerVolume = IgnoreListenerVolume;
    s.ignoreListenerPause = IgnoreListenerPause;
}

}  // namespace rd
