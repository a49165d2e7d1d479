#pragma once
// A mixer asset: a tree of groups (the first is the root, "Master") and exposed parameters, each
// the volume of one group in decibels. −80 dB and below is silence. A change reaches sources
// that are playing at once, not at the next frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"

namespace rd {

class AudioMixer : public Asset {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();

    /// Gain of `db` decibels: 0 at kSilenceDb and below.
    static float DbToGain(float db);

    AudioMixerGroup& master() { return *m_groups.front(); }
    /// Adds a group under `parent` (the master when null); an existing group of that name is kept.
    AudioMixerGroup& AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(const std::string& name) const;
    /// Exposes the volume of `group` as `parameter`.
    void ExposeVolume(const std::string& parameter, AudioMixerGroup& group);

    /// False when no parameter has that name; values are clamped to [kSilenceDb, kMaxDb].
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* Find(const std::string& parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<Exposed> m_exposed;
};

}  // namespace rd
