// GameData::LoadAudio: the cues, the TypeSound table and the audio configurations.
#include <filesystem>

#include "base/EnumText.h"
#include "platform/assets/AssetFiles.h"
#include "scenes/DataFile.h"
#include "scenes/GameData.h"

namespace rd {
namespace {

// Works as EnumOf does: an unknown name fails at the node that holds the text, so the message
// gives its path.
template <class E>
E EnumAt(const DataNode& node) {
    std::string text = node.String();
    E out{};
    if (!ParseEnum(text, out)) node.Fail("\"" + text + "\" is not a known name");
    return out;
}

float FloatIn(const DataNode& node, float lo, float hi) {
    float v = node.Float();
    // Both ends are allowed. Testing for "not inside" also turns away NaN, which compares false
    // with everything.
    if (!(v >= lo && v <= hi))
        node.Fail("expected a number in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return v;
}

// The range applies only to a value in the file; the fallback is returned as it is.
float FloatIn(const DataNode& parent, const char* key, float fallback, float lo, float hi) {
    return parent.Has(key) ? FloatIn(parent[key], lo, hi) : fallback;
}

// Only Name is required. Every other field keeps the default of AudioConfigData when its key is
// absent, which is why the defaults are passed in as fallbacks.
AudioConfigData ReadConfig(const DataNode& c) {
    AudioConfigData d;
    d.name = c["Name"].String();
    d.output = c.String("Output", "");
    // An absent or empty Output is accepted and stays empty; otherwise the spelling must match
    // exactly, including case.
    if (!d.output.empty() && d.output != "Master" && d.output != "Music" && d.output != "SFX")
        c["Output"].Fail("expected Master, Music or SFX");
    if (c.Has("Priority")) d.priority = EnumAt<PriorityLevel>(c["Priority"]);
    d.mute = c.Bool("Mute", d.mute);
    d.volume = FloatIn(c, "Volume", d.volume, 0, 1);
    // The lower bound is above zero, so a pitch of 0 in the file is refused.
    d.pitch = FloatIn(c, "Pitch", d.pitch, 0.01f, 3);
    d.panStereo = FloatIn(c, "PanStereo", d.panStereo, -1, 1);
    d.reverbZoneMix = FloatIn(c, "ReverbZoneMix", d.reverbZoneMix, 0, 1.1f);
    d.spatialBlend = FloatIn(c, "SpatialBlend", d.spatialBlend, 0, 1);
    if (c.Has("RolloffMode")) {
        std::string mode = c["RolloffMode"].String();
        if (mode == "Logarithmic")
            d.rolloffMode = 0;
        else if (mode == "Linear")
            d.rolloffMode = 1;
        else if (mode == "Custom")
            d.rolloffMode = 2;
        else
            c["RolloffMode"].Fail("expected Logarithmic, Linear or Custom");
    }
    d.minDistance = FloatIn(c, "MinDistance", d.minDistance, 0, 1e6f);
    d.maxDistance = FloatIn(c, "MaxDistance", d.maxDistance, 0, 1e6f);
    // Compared after defaults are filled in, so a MinDistance given alone is also held against the
    // default MaxDistance. Equal distances pass.
    if (d.maxDistance < d.minDistance) c["MaxDistance"].Fail("must not be below MinDistance");
    d.spread = c.Has("Spread") ? c["Spread"].IntIn(0, 360) : d.spread;
    d.dopplerLevel = FloatIn(c, "DopplerLevel", d.dopplerLevel, 0, 5);
    d.bypassEffects = c.Bool("BypassEffects", d.bypassEffects);
    d.bypassListenerEffects = c.Bool("BypassListenerEffects", d.bypassListenerEffects);
    d.bypassReverbZones = c.Bool("BypassReverbZones", d.bypassReverbZones);
    d.ignoreListenerVolume = c.Bool("IgnoreListenerVolume", d.ignoreListenerVolume);
    d.ignoreListenerPause = c.Bool("IgnoreListenerPause", d.ignoreListenerPause);
    return d;
}

}  // namespace

// Cues are read first because the sound table and the home music are checked against them, and
// configurations are read before the names that refer to them. The first problem throws, so a
// caller gets either a complete AudioData or none.
AudioData GameData::LoadAudio(const std::string& folder) {
    AudioData audio;
    {
        const std::string file = "sounds.json";
        nlohmann::json json = DataNode::Load(folder, file);
        // The node points into `json`, which therefore lives as long as this block; what goes into
        // `audio` is copied out as strings and numbers.
        DataNode root(json, file, "");
        DataNode cues = root["Cues"];
        for (size_t i = 0; i < cues.Size(); ++i) {
            DataNode c = cues.At(i);
            AudioCueData cue;
            cue.name = c["Name"].String();
            // Sounds refer to cues by name, so a name may occur only once. The new cue is not in
            // the list yet and cannot match itself.
            for (const AudioCueData& other : audio.cues)
                if (other.name == cue.name) c["Name"].Fail("\"" + cue.name + "\" is listed twice");
            cue.looping = c.Bool("Looping", false);
            DataNode groups = c["Groups"];
            if (groups.Size() == 0) groups.Fail("a cue needs at least one group");
            for (size_t g = 0; g < groups.Size(); ++g) {
                DataNode n = groups.At(g);
                AudioClipsGroupData group;
                if (n.Has("SequenceMode")) group.sequenceMode = EnumAt<SequenceMode>(n["SequenceMode"]);
                DataNode clips = n["Clips"];
                if (clips.Size() == 0) clips.Fail("a group needs at least one clip");
                for (size_t k = 0; k < clips.Size(); ++k) {
                    std::string clip = clips.At(k).String();
                    // Clips are looked up under the audio folder inside `folder`. Two dots
                    // anywhere in the name are refused, even in one like "a..b", and a missing
                    // file fails here at load and not when the cue is first played.
                    if (clip.find("..") != std::string::npos ||
                        !AssetFiles::Exists((std::filesystem::path(folder) / "audio" / clip).string()))
                        clips.At(k).Fail("no clip \"" + clip + "\" in audio/");
                    group.clips.push_back(clip);
                }
                cue.groups.push_back(group);
            }
            audio.cues.push_back(cue);
        }
        // Gives a useful answer only once the loop above has collected all cues.
        auto isCue = [&](const std::string& name) {
            for (const AudioCueData& c : audio.cues)
                if (c.name == name) return true;
            return false;
        };
        DataNode sounds = root["Sounds"];
        for (size_t i = 0; i < sounds.Size(); ++i) {
            DataNode s = sounds.At(i);
            TypeSound type = EnumAt<TypeSound>(s["Type"]);
            std::string cue = s["Cue"].String();
            if (!isCue(cue)) s["Cue"].Fail("\"" + cue + "\" is not a cue of this file");
            // Each TypeSound may appear once; several sounds may share a cue.
            for (const auto& [other, name] : audio.sounds)
                if (other == type) s["Type"].Fail("\"" + EnumName(type) + "\" is listed twice");
            audio.sounds.emplace_back(type, cue);
        }
        // Together with the duplicate check this leaves exactly one cue for each listed TypeSound.
        // A new enumerator in that list therefore needs a row in sounds.json, or loading fails.
        for (const auto& entry : EnumNames<TypeSound>::entries) {
            bool mapped = false;
            for (const auto& [type, name] : audio.sounds) mapped = mapped || type == entry.value;
            if (!mapped) sounds.Fail("every TypeSound needs a cue; " + std::string(entry.name) + " has none");
        }
        audio.homeMusic = root["HomeMusic"].String();
        if (!isCue(audio.homeMusic))
            root["HomeMusic"].Fail("\"" + audio.homeMusic + "\" is not a cue of this file");
    }
    {
        const std::string file = "audio_configs.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode configs = root["Configs"];
        for (size_t i = 0; i < configs.Size(); ++i) audio.configs.push_back(ReadConfig(configs.At(i)));
        // Returns the name only when a configuration has it. Fail never returns, so the lambda
        // needs no value after it.
        auto named = [&](const DataNode& n) {
            std::string name = n.String();
            for (const AudioConfigData& c : audio.configs)
                if (c.name == name) return name;
            n.Fail("\"" + name + "\" is not a configuration of this file");
        };
        // All three uses must be given, and they may name the same configuration.
        audio.config2D = named(root["SoundManager"]["Config2D"]);
        audio.config3D = named(root["SoundManager"]["Config3D"]);
        audio.musicConfig = named(root["MusicPlayer"]["Config"]);
        // Unlike the volume inside a configuration, these have no default: a missing one fails, as
        // does a value outside 0 to 1.
        DataNode volumes = root["Volumes"];
        audio.masterVolume = FloatIn(volumes["Master"], 0, 1);
        audio.musicVolume = FloatIn(volumes["Music"], 0, 1);
        audio.sfxVolume = FloatIn(volumes["SFX"], 0, 1);
    }
    return audio;
}

}  // namespace rd
