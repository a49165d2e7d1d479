/*
 * Turns play, pause, stop and seek calls into state that the audio module reads, and passes
 * changes on at once when the source holds a voice. m_playing stays true while paused.
 * m_voicePaused records what the backend was last told, which also depends on the listener pause.
 * Play has no effect until OnEnable has registered the source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"

namespace rd {
using namespace Mathf;

AudioSource::~AudioSource() {
    if (m_registered)
        if (AudioModule* audio = AudioModule::Find()) audio->Remove(*this);
}

void AudioSource::OnEnable() {
    AudioModule::I().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioModule* audio = AudioModule::Find()) audio->Remove(*this);
}

void AudioSource::Play() {
    if (!clip || !m_registered) return;
    AudioModule& audio = AudioModule::I();
    // Playing restarts; a paused or stopped source goes on from its position.
    if (m_playing && !m_paused) m_time = 0;
    // SetTime can leave the position at the very end; starting there would finish at once.
    if (m_time >= double(clip->length())) m_time = 0;
    // StartVoice ignores a source that already has a voice, so the old one is given back first.
    audio.ReleaseVoice(*this);
    m_playing = true;
    m_paused = false;
    audio.StartVoice(*this);
}

void AudioSource::Pause() {
    if (!m_playing || m_paused) return;
    m_paused = true;
    if (m_voice >= 0 && !m_voicePaused) {
        m_voicePaused = true;
        AudioModule::I().backend().SetPaused(m_voice, true);
    }
}

void AudioSource::UnPause() {
    if (!m_playing || !m_paused) return;
    m_paused = false;
    // While the listener pause still holds this source its voice stays paused; the module's Update
    // resumes it when that ends.
    if (m_voice >= 0 && m_voicePaused && !(AudioListener::pause && !ignoreListenerPause)) {
        m_voicePaused = false;
        AudioModule::I().backend().SetPaused(m_voice, false);
    }
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0;
    if (m_voice >= 0)
        if (AudioModule* audio = AudioModule::Find()) audio->ReleaseVoice(*this);
}

void AudioSource::SetTime(float seconds) {
    double length = clip ? double(clip->length()) : 0.0;
    m_time = std::clamp(double(seconds), 0.0, length);
    if (m_voice >= 0) AudioModule::I().SeekVoice(*this);
}

float AudioSource::Attenuation(float distance) const {
    switch (rolloffMode) {
        case AudioRolloffMode::Logarithmic: {
            // The floor keeps the division finite. With a minimum of 1, a distance of 4 gives
            // 0.25.
            float lo = std::max(minDistance, 1e-4f);
            float d = std::clamp(distance, lo, std::max(lo, maxDistance));
            return lo / d;
        }
        case AudioRolloffMode::Linear: {
            // An empty or reversed range would divide by zero or flip the slope, so it becomes a
            // hard step at minDistance.
            if (maxDistance <= minDistance) return distance <= minDistance ? 1.0f : 0.0f;
            return 1.0f - Clamp01((distance - minDistance) / (maxDistance - minDistance));
        }
        case AudioRolloffMode::Custom: {
            const auto& c = customRolloffCurve;
            if (c.empty()) return 1.0f;
            float x = maxDistance > 0 ? Clamp01(distance / maxDistance) : 0.0f;
            if (x <= c.front().x) return Clamp01(c.front().y);
            for (size_t i = 1; i < c.size(); ++i)
                if (x <= c[i].x) {
                    float span = c[i].x - c[i - 1].x;
                    // Between the keys (0, 1) and (1, 0), x = 0.25 gives 0.75.
                    float t = span > 0 ? (x - c[i - 1].x) / span : 1.0f;
                    return Clamp01(LerpUnclamped(c[i - 1].y, c[i].y, t));
                }
            return Clamp01(c.back().y);
        }
    }
    return 1.0f;
}

}  // namespace rd
