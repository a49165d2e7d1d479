#pragma once
// Everything the scene builders read from data/: checked once at start-up, so a bad file stops
// the program before any scene is made.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/PriorityLevel.h"
#include "audio/SequenceMode.h"
#include "base/GameTypes.h"
#include "level/LevelLook.h"
#include "level/LevelPrimitive.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "player/CharacterData.h"
#include "ui/art/SkinLook.h"

namespace rd {

struct PrimitiveData {
    std::string name;
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};  ///< Euler degrees
    Vector3 size{1.0f};
    std::string material;
    int layer = 0;
    std::string tag = "Untagged";
    bool isTrigger = false;
    bool isStatic = true;
    bool hasCollider = true;  ///< false: scenery that is only drawn
    /// A prop that shuttles between `position` and `moveTo` (MoveBetweenTwoPoint), one way in
    /// `moveTime` seconds.
    std::optional<Vector3> moveTo = std::nullopt;
    float moveTime = 2;
};

struct DoorData {
    std::string name;
    Vector3 position{0.0f};
    Vector3 size{4.0f, 4.0f, 0.5f};
    TypeBonus type = TypeBonus::Add;
    int32_t value = 0;
};

struct MattressData {
    Vector3 position{0.0f};
    Vector3 size{4.0f, 1.0f, 4.0f};
};

/// data/levels/<name>.json
struct LevelSceneData {
    std::string name;
    Vector3 spawnPoint{0.0f};
    std::vector<PrimitiveData> primitives;
    std::vector<DoorData> doors;
    std::optional<MattressData> mattress;
    LevelLookData look;
};

struct LevelEntryData {
    TypeLevel type = TypeLevel::Normal;
    std::string scene;
};

struct LevelGroupData {
    std::string iconCurrent;
    std::string iconNext;
    std::vector<LevelEntryData> levels;
};

struct SkinData {
    std::string name;
    TypeSkin type = TypeSkin::Builder;
    std::string icon;
    bool isDefault = false;
    bool isUnlockByGold = false;
    bool isUnlockBySpin = false;
    bool isUnlockByAds = false;
    int32_t goldUnlock = 0;
    int32_t adsUnlock = 0;
    int32_t skinGroup = -1;
};

struct EffectData {
    TypeEffect type = TypeEffect::Eff_Break_Bone;
    int countInit = 0;
};

/// One slot of the lucky-spin wheel (data/spin.json "Slots"), in slot order.
struct SpinSlotData {
    TypeSpinReward type = TypeSpinReward::Coin;
    int32_t coins = 0;   ///< paid by a coin slot, and by a skin slot with no skin left
    int32_t weight = 0;  ///< chance = weight / sum of weights; 0 never wins
};

/// A reward of the spin's milestones; a skin names its TypeSkin.
struct SpinRewardData {
    TypeSpinReward type = TypeSpinReward::Coin;
    int32_t idItem = 0;
    int32_t count = 0;
};

struct SpinMilestoneData {
    int32_t countSpin = 0;
    SpinRewardData reward;
};

/// data/spin.json
struct SpinData {
    float spinTime = 5;       ///< seconds, and whole turns
    float anglePerItem = 60;  ///< degrees
    int32_t videoSpinsPerDay = 5;
    std::vector<SpinSlotData> slots;
    std::vector<Keyframe> curve;  ///< normalised time → progress
    std::vector<SpinMilestoneData> milestones;
};

/// One day of the daily reward cycle (data/daily_rewards.json "Days").
struct DailyRewardData {
    int32_t day = 0;
    int32_t count = 0;
    TypeSpinReward type = TypeSpinReward::Coin;
};

/// One animated part of a panel (data/ui.json).
struct PanelPartData {
    enum class Kind { Fade, Move, Scale } kind = Kind::Scale;
    std::string name;
    float durationShow = 0.5f;
    float durationHide = 0.25f;
    Vector3 hideValue{0.0f};
    Vector3 showValue{1.0f};
    Color hideColor{1, 1, 1, 0};
    Color showColor{1, 1, 1, 1};
    Ease ease = Ease::Linear;      ///< UIFade, UIMove; UIScale's show ease
    Ease easeHide = Ease::Linear;  ///< UIScale
};

/// Named colours and numbers of the interface look (data/ui.json "Style").
struct UiStyleData {
    std::map<std::string, Color> colors;
    std::map<std::string, float> values;

    /// The named colour; magenta, with an error naming the key, when ui.json lacks it. Each
    /// missing key is reported once, however many widgets ask for it.
    Color ColorOf(const std::string& name) const;
    float ValueOf(const std::string& name) const;

private:
    void ReportMissing(const std::string& field) const;
    mutable std::set<std::string> m_reported;
};

/// One clip group of a cue (data/sounds.json); clip paths are relative to data/audio/.
struct AudioClipsGroupData {
    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<std::string> clips;
};

struct AudioCueData {
    std::string name;
    bool looping = false;
    std::vector<AudioClipsGroupData> groups;
};

/// One audio configuration (data/audio_configs.json), with AudioConfigurationSO's defaults.
struct AudioConfigData {
    std::string name;
    std::string output;  ///< mixer group: "Master", "Music" or "SFX"; empty: none
    PriorityLevel priority = PriorityLevel::Standard;
    bool mute = false;
    float volume = 1, pitch = 1, panStereo = 0, reverbZoneMix = 1, spatialBlend = 1;
    int rolloffMode = 0;  ///< AudioRolloffMode
    float minDistance = 0.1f, maxDistance = 50;
    int spread = 0;
    float dopplerLevel = 1;
    bool bypassEffects = false, bypassListenerEffects = false, bypassReverbZones = false;
    bool ignoreListenerVolume = false, ignoreListenerPause = false;
};

/// data/sounds.json and data/audio_configs.json.
struct AudioData {
    std::vector<AudioCueData> cues;
    std::vector<std::pair<TypeSound, std::string>> sounds;  ///< TypeSound -> cue name
    std::string homeMusic;                                  ///< cue name
    std::vector<AudioConfigData> configs;
    std::string config2D, config3D, musicConfig;             ///< configuration names
    float masterVolume = 1, musicVolume = 1, sfxVolume = 1;  ///< normalized
};

struct GameData {
    std::string folder;
    std::vector<std::pair<TypeBone, int32_t>> bonePrices;  ///< every bone, in TypeBone order
    uint32_t environmentMask = 0;
    std::vector<SkinData> skins;
    /// Each skin's colours (skins.json "Colors", over the built-in designs), for its model and picture.
    art::SkinLooks skinLooks = art::DefaultLooks();
    std::vector<LevelGroupData> levelGroups;
    std::map<std::string, LevelSceneData> levelScenes;  ///< by scene name
    std::vector<std::string> levelSceneOrder;           ///< first use in the catalogue
    std::vector<EffectData> effects;
    CharacterData character;
    std::map<std::string, std::vector<PanelPartData>> panelParts;  ///< by panel class name
    UiStyleData uiStyle;
    SpinData spin;
    std::vector<DailyRewardData> dailyRewards;
    AudioData audio;

    /// Reads and checks every data file of `folder`; throws DataError naming file and field.
    static GameData Load(const std::string& folder);
    static CharacterData LoadCharacters(const std::string& folder);
    /// data/spin.json and data/daily_rewards.json.
    static void LoadRewards(const std::string& folder, GameData& data);
    static LevelSceneData LoadLevelScene(const std::string& folder, const std::string& name);
    /// sounds.json and audio_configs.json; every clip named must exist under audio/.
    static AudioData LoadAudio(const std::string& folder);
};

}  // namespace rd
