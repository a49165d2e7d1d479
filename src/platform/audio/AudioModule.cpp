/*
 * Steps the playback of registered sources and shares a limited set of backend voices among them.
 * A source's own clock decides its position and its end, whether it holds a voice or not. The link
 * between the two is kept on both sides, in m_voiceOwner and in the source's m_voice, and both
 * must change together. Update hands out free voices, syncs pauses, refreshes parameters, advances
 * the backend and then moves the clocks.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rd {
using namespace Mathf;
namespace {

// Keeps the rate positive: a pitch of 0 or −1 plays at 0.01. Compute and Update both use it, so
// the backend and the source's clock run at the same rate.
float PlaybackRate(float pitch) {
    return Clamp(pitch, 0.01f, 4.0f);
}

}  // namespace

AudioModule::AudioModule(Engine& engine) : m_engine(engine) {
    AudioListener::volume = 1;
    AudioListener::pause = false;
    m_sources.reserve(256);
    m_listeners.reserve(8);
    m_backend = std::make_unique<NullAudioBackend>();
    m_voiceOwner.assign(size_t(m_backend->voiceCount()), nullptr);
    m_systemId = engine.AddSystem(
        EnginePhase::Late, [this] { Update(Time::unscaledDeltaTime()); }, kOrder);
}

// The system goes first because its callback holds this module. Sources can outlive it; the
// cleared fields keep their destructor and Stop from calling back.
AudioModule::~AudioModule() {
    m_engine.RemoveSystem(m_systemId);
    for (AudioSource* s : m_sources) {
        s->m_registered = false;
        s->m_voice = -1;
    }
}

// Old voices are stopped while their backend still exists. Playing sources then start on the new
// one at their current time; if it has fewer voices, some go on without one.
void AudioModule::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (size_t v = 0; v < m_voiceOwner.size(); ++v)
        if (AudioSource* s = m_voiceOwner[v]) {
            m_backend->Stop(int(v));
            s->m_voice = -1;
        }
    m_backend = std::move(backend);
    m_voiceOwner.assign(size_t(m_backend->voiceCount()), nullptr);
    for (AudioSource* s : m_sources)
        if (s->m_playing) StartVoice(*s);
}

// The null backend takes over even when closing fails; the result only tells the caller.
bool AudioModule::CloseBackend(std::string& error) {
    bool ok = m_backend->Close(error);
    UseBackend(std::make_unique<NullAudioBackend>());
    return ok;
}

AudioListener* AudioModule::listener() const {
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
        if (AudioListener* l = it->get()) return l;
    return nullptr;
}

void AudioModule::Add(AudioSource& source) {
    if (source.m_registered) return;
    source.m_registered = true;
    m_sources.push_back(&source);
}

void AudioModule::Remove(AudioSource& source) {
    if (!source.m_registered) return;
    ReleaseVoice(source);
    source.m_registered = false;
    auto it = std::find(m_sources.begin(), m_sources.end(), &source);
    if (it != m_sources.end()) {
        *it = m_sources.back();
        m_sources.pop_back();
    }
}

int AudioModule::FreeVoice() {
    for (size_t v = 0; v < m_voiceOwner.size(); ++v)
        if (!m_voiceOwner[v]) return int(v);
    return -1;
}

void AudioModule::StartVoice(AudioSource& source) {
    if (!source.clip || source.m_voice >= 0 || !source.m_registered) return;
    int voice = FreeVoice();
    if (voice < 0) {
        // Take the voice of the least important playing source, if it matters no more than this one.
        AudioSource* victim = nullptr;
        // Larger numbers matter less. For a source of priority 128 and owners at 100, 128 and 200,
        // the one at 200 loses its voice; among equals it is the lowest voice number. The victim
        // keeps playing silently.
        for (AudioSource* owner : m_voiceOwner)
            if (owner && owner->priority >= source.priority &&
                (!victim || owner->priority > victim->priority))
                victim = owner;
        if (!victim) return;
        voice = victim->m_voice;
        m_backend->Stop(voice);
        victim->m_voice = -1;
    }
    m_voiceOwner[size_t(voice)] = &source;
    source.m_voice = voice;
    source.m_output = Compute(source);
    m_backend->Start(voice, *source.clip, float(source.m_time), source.m_output);
    source.m_voicePaused = source.m_paused || (AudioListener::pause && !source.ignoreListenerPause);
    // Start leaves the voice playing, so a held source has to be paused afterwards.
    if (source.m_voicePaused) m_backend->SetPaused(voice, true);
}

void AudioModule::ReleaseVoice(AudioSource& source) {
    if (source.m_voice < 0) return;
    m_backend->Stop(source.m_voice);
    m_voiceOwner[size_t(source.m_voice)] = nullptr;
    source.m_voice = -1;
}

void AudioModule::SeekVoice(AudioSource& source) {
    if (source.m_voice >= 0) m_backend->Seek(source.m_voice, float(source.m_time));
}

void AudioModule::AddListener(AudioListener& l) {
    m_listeners.push_back(&l);
}

void AudioModule::RemoveListener(AudioListener& l) {
    // Goes backwards so that erasing does not shift entries still to be visited; references that
    // have become null are swept out too.
    for (size_t i = m_listeners.size(); i-- > 0;)
        if (m_listeners[i].get() == &l || !m_listeners[i])
            m_listeners.erase(m_listeners.begin() + std::ptrdiff_t(i));
}

VoiceParams AudioModule::Compute(const AudioSource& s) const {
    VoiceParams p;
    float gain = s.mute ? 0.0f : Clamp01(s.volume);
    if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->EffectiveGain();
    if (!s.ignoreListenerVolume) gain *= Clamp01(AudioListener::volume);
    const float blend = Clamp01(s.spatialBlend);
    const float pan = Clamp(s.panStereo, -1.0f, 1.0f);
    // Pan becomes a unit vector on the front half circle: 0.6 gives (0.6, 0, 0.8).
    const Vector3 flat(pan, 0.0f, std::sqrt(1.0f - pan * pan));
    Vector3 direction = flat;
    if (blend > 0) {
        Vector3 local = glm::inverse(m_listenerRotation) * (s.transform().position() - m_listenerPosition);
        float distance = glm::length(local);
        // A source at the listener's own position has no direction and counts as straight ahead,
        // which also avoids dividing by zero.
        Vector3 toward = distance > 1e-6f ? local / distance : Vector3(0, 0, 1);
        // Blend fades the attenuation in: at 0.5, an attenuation of 0.2 gives a factor of 0.6.
        gain *= LerpUnclamped(1.0f, s.Attenuation(distance), blend);
        direction = flat * (1.0f - blend) + toward * blend;
    }
    p.gain = gain;
    p.pitch = PlaybackRate(s.pitch);
    p.direction = direction;
    p.loop = s.loop;
    return p;
}

void AudioModule::Apply(AudioSource& s) {
    s.m_output = Compute(s);
    if (s.m_voice >= 0) m_backend->Set(s.m_voice, s.m_output);
}

void AudioModule::RefreshVoices() {
    if (AudioListener* l = listener()) {
        m_listenerPosition = l->transform().position();
        m_listenerRotation = l->transform().rotation();
    }
    for (AudioSource* s : m_sources)
        if (s->m_playing) Apply(*s);
}

void AudioModule::Update(double seconds) {
    // Voices freed since the last frame go to sources playing without one.
    for (AudioSource* s : m_sources)
        if (s->m_playing && s->m_voice < 0) {
            // Without this check StartVoice would steal from sources of equal priority, and voices
            // could change hands frame after frame.
            if (FreeVoice() < 0) break;
            StartVoice(*s);
        }
    for (AudioSource* s : m_sources) {
        if (!s->m_playing || s->m_voice < 0) continue;
        bool held = s->m_paused || (AudioListener::pause && !s->ignoreListenerPause);
        if (held != s->m_voicePaused) {
            s->m_voicePaused = held;
            m_backend->SetPaused(s->m_voice, held);
        }
    }
    RefreshVoices();
    m_backend->Advance(seconds);
    // The backend has played this frame's share; positions follow.
    for (AudioSource* s : m_sources) {
        if (!s->m_playing || !s->clip) continue;
        if (s->m_paused || (AudioListener::pause && !s->ignoreListenerPause)) continue;
        // Sources without a voice advance too, so a voice gained later starts at the right place.
        s->m_time += seconds * double(PlaybackRate(s->pitch));
        const double length = double(s->clip->length());
        if (s->m_time < length) continue;
        if (s->loop && length > 0) {
            // The overshoot is kept: 2.5 s in a 2 s clip goes on at 0.5 s.
            s->m_time = std::fmod(s->m_time, length);
        } else {
            s->m_playing = false;
            s->m_time = 0;
            ReleaseVoice(*s);
        }
    }
}

}  // namespace rd
