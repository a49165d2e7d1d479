#pragma once
#include <string>

namespace rd {

/// One bus of a mixer. Its gain applies to every source routed to it and to its child groups.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : m_name(std::move(name)), m_parent(parent) {}

    const std::string& name() const { return m_name; }
    AudioMixerGroup* parent() const { return m_parent; }
    /// Decibels, within [AudioMixer::kSilenceDb, AudioMixer::kMaxDb].
    float volumeDb() const { return m_volumeDb; }
    void SetVolumeDb(float db) { m_volumeDb = db; }
    /// Linear gain of this group and every group above it.
    float EffectiveGain() const;

private:
    std::string m_name;
    AudioMixerGroup* m_parent;
    float m_volumeDb = 0;
};

}  // namespace rd
