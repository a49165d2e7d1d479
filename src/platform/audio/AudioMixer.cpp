/*
 * Turns decibel settings into linear gain. SetFloat looks up an exposed name, stores the clamped
 * value in its group and has the audio module, if there is one, recompute the playing sources. The
 * module then calls EffectiveGain, which reads the volumes afresh, so the tree caches no gain that
 * could go stale.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/audio/AudioModule.h"

namespace rd {

// Multiplies the gains from this group up to the root: −20 dB under a master at −20 dB gives 0.1 ×
// 0.1 = 0.01. One silent ancestor makes the product 0.
float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent()) gain *= AudioMixer::DbToGain(g->volumeDb());
    return gain;
}

AudioMixer::AudioMixer() {
    m_groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
}

float AudioMixer::DbToGain(float db) {
    return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(name)) return *existing;
    // Groups are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    m_groups.push_back(std::make_unique<AudioMixerGroup>(name, parent ? parent : &master()));
    return *m_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : m_groups)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup& group) {
    for (Exposed& e : m_exposed)
        if (e.name == parameter) {
            e.group = &group;
            return;
        }
    m_exposed.push_back({parameter, &group});
}

const AudioMixer::Exposed* AudioMixer::Find(const std::string& parameter) const {
    for (const Exposed& e : m_exposed)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    if (!(db >= kSilenceDb)) db = kSilenceDb;  // NaN reads as silence
    if (db > kMaxDb) db = kMaxDb;
    e->group->SetVolumeDb(db);
    if (AudioModule* audio = AudioModule::Find()) audio->RefreshVoices();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    db = e->group->volumeDb();
    return true;
}

}  // namespace rd
