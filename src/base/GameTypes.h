/*
 * Each enumeration has fixed 32-bit values and, further down, an EnumNames table with a row for
 * each enumerator. EnumName and EnumFromName search those tables, and NameOrNumber and ParseEnum
 * rest on them. A new enumerator therefore needs two edits, its value and its row: without the row
 * it still compiles, but prints as a number and can't be parsed.
 */
#pragma once
// The enumerations shared by the game's subsystems, with their names (EnumName, TryParse).
// Values are stored in the save and the data files, so they never change.
#include <cstdint>

#include "base/EnumNames.h"

namespace rd {

// The numbers are labels, not an order of play: Pause (5) lies above GameOver (3) and GameWin (4),
// so a test such as `>= GameOver` would also catch a paused game.
enum class TypeStateGame : int32_t { None = 0, Lobby = 1, Playing = 2, GameOver = 3, GameWin = 4, Pause = 5 };

// Values run from 0 to 10 without gaps. Each limb takes two neighbouring values, _1 then _2, with
// left before right: hands are 3 to 6 and legs 7 to 10.
enum class TypeBone : int32_t {
    Skull = 0,
    Ribs = 1,
    Pelvic = 2,
    Hand_Left_1 = 3,
    Hand_Left_2 = 4,
    Hand_Right_1 = 5,
    Hand_Right_2 = 6,
    Leg_Left_1 = 7,
    Leg_Left_2 = 8,
    Leg_Right_1 = 9,
    Leg_Right_2 = 10,
};

/// Skin ownership is indexed by this value.
enum class TypeSkin : int32_t {
    // The values cover 0 to 9 without gaps, as an index needs. A new skin goes at the end with 10;
    // inserting one earlier would shift the ownership of those after it.
    Builder = 0,
    Lady = 1,
    Ninja = 2,
    Squid = 3,
    Poppy = 4,
    Mogul = 5,
    SpiderRed = 6,
    Thor = 7,
    DrStrange = 8,
    SpiderBlack = 9,
};

enum class TypeLevel : int32_t { Normal = 0, Bonus = 1 };
// Zero is a real operation here: a value-initialised TypeBonus means Multiple, not the absence of
// a bonus.
enum class TypeBonus : int32_t { Multiple = 0, Divide = 1, Add = 2, Subtract = 3 };
enum class TypeSpinReward : int32_t { Coin = 0, Skin = 1 };

/// Values start at 10.
enum class TypeSound : int32_t {
    // Because 0 to 9 are unused, a zero-initialised TypeSound matches no enumerator, and
    // NameOrNumber shows it as "0".
    SFX_Click = 10,
    SFX_Break_Bone_HandLeg = 11,
    SFX_Break_Bone_Other = 12,
    SFX_CheckPoint_Bonus_Level = 13,
    SFX_Construction = 14,
    SFX_Foot_Step = 15,
    SFX_LeadberBoard = 16,
    SFX_LuckySpin = 17,
    SFX_RewardLuckySpin = 18,
    SFX_Screaming_Man = 19,
    SFX_Screaming_Women = 20,
    SFX_VideoReward = 21,
    SFX_Win = 22,
    SFX_Win_2 = 23,
    SFX_Wind = 24,
    // The bone-breaking sounds are not contiguous (11, 12, 25 and 26), so a range test can't pick
    // them out.
    SFX_Break_Bone_Man = 25,
    SFX_Break_Bone_Woman = 26,
    SFX_Claim_DailyReward = 27,
    SFX_PurchaseInShop = 28,
};

enum class TypeEffect : int32_t { Eff_Break_Bone = 0, FX_Explosian_Dust = 1, FX_Explosian_Stone = 2 };

template <>
struct EnumNames<TypeStateGame> {
    // The member must be called `entries`, since the NamedEnum concept tests for that name. Being
    // static constexpr it is implicitly inline, so the header can be included in many sources
    // without a separate definition.
    static constexpr EnumEntry<TypeStateGame> entries[] = {
        {TypeStateGame::None, "None"},       {TypeStateGame::Lobby, "Lobby"},
        {TypeStateGame::Playing, "Playing"}, {TypeStateGame::GameOver, "GameOver"},
        {TypeStateGame::GameWin, "GameWin"}, {TypeStateGame::Pause, "Pause"},
    };
};

template <>
struct EnumNames<TypeBone> {
    // Rows are matched by value or name, not by position, so their order doesn't affect the
    // result.
    static constexpr EnumEntry<TypeBone> entries[] = {
        {TypeBone::Skull, "Skull"},
        {TypeBone::Ribs, "Ribs"},
        {TypeBone::Pelvic, "Pelvic"},
        {TypeBone::Hand_Left_1, "Hand_Left_1"},
        {TypeBone::Hand_Left_2, "Hand_Left_2"},
        {TypeBone::Hand_Right_1, "Hand_Right_1"},
        {TypeBone::Hand_Right_2, "Hand_Right_2"},
        {TypeBone::Leg_Left_1, "Leg_Left_1"},
        {TypeBone::Leg_Left_2, "Leg_Left_2"},
        {TypeBone::Leg_Right_1, "Leg_Right_1"},
        {TypeBone::Leg_Right_2, "Leg_Right_2"},
    };
};

template <>
struct EnumNames<TypeSkin> {
    // For Thor the search compares values until the row with 7 and returns "Thor"; a value of 10
    // matches no row and comes back as "10".
    static constexpr EnumEntry<TypeSkin> entries[] = {
        {TypeSkin::Builder, "Builder"},     {TypeSkin::Lady, "Lady"},
        {TypeSkin::Ninja, "Ninja"},         {TypeSkin::Squid, "Squid"},
        {TypeSkin::Poppy, "Poppy"},         {TypeSkin::Mogul, "Mogul"},
        {TypeSkin::SpiderRed, "SpiderRed"}, {TypeSkin::Thor, "Thor"},
        {TypeSkin::DrStrange, "DrStrange"}, {TypeSkin::SpiderBlack, "SpiderBlack"},
    };
};

template <>
struct EnumNames<TypeLevel> {
    static constexpr EnumEntry<TypeLevel> entries[] = {{TypeLevel::Normal, "Normal"},
                                                       {TypeLevel::Bonus, "Bonus"}};
};

template <>
struct EnumNames<TypeBonus> {
    static constexpr EnumEntry<TypeBonus> entries[] = {
        {TypeBonus::Multiple, "Multiple"},
        {TypeBonus::Divide, "Divide"},
        {TypeBonus::Add, "Add"},
        {TypeBonus::Subtract, "Subtract"},
    };
};

template <>
struct EnumNames<TypeSpinReward> {
    static constexpr EnumEntry<TypeSpinReward> entries[] = {{TypeSpinReward::Coin, "Coin"},
                                                            {TypeSpinReward::Skin, "Skin"}};
};

template <>
struct EnumNames<TypeSound> {
    // Names include the prefix: "SFX_Win" parses to 22, while "Win" or "sfx_win" fails and leaves
    // the output as it was.
    static constexpr EnumEntry<TypeSound> entries[] = {
        {TypeSound::SFX_Click, "SFX_Click"},
        {TypeSound::SFX_Break_Bone_HandLeg, "SFX_Break_Bone_HandLeg"},
        {TypeSound::SFX_Break_Bone_Other, "SFX_Break_Bone_Other"},
        {TypeSound::SFX_CheckPoint_Bonus_Level, "SFX_CheckPoint_Bonus_Level"},
        {TypeSound::SFX_Construction, "SFX_Construction"},
        {TypeSound::SFX_Foot_Step, "SFX_Foot_Step"},
        {TypeSound::SFX_LeadberBoard, "SFX_LeadberBoard"},
        {TypeSound::SFX_LuckySpin, "SFX_LuckySpin"},
        {TypeSound::SFX_RewardLuckySpin, "SFX_RewardLuckySpin"},
        {TypeSound::SFX_Screaming_Man, "SFX_Screaming_Man"},
        {TypeSound::SFX_Screaming_Women, "SFX_Screaming_Women"},
        {TypeSound::SFX_VideoReward, "SFX_VideoReward"},
        {TypeSound::SFX_Win, "SFX_Win"},
        {TypeSound::SFX_Win_2, "SFX_Win_2"},
        {TypeSound::SFX_Wind, "SFX_Wind"},
        {TypeSound::SFX_Break_Bone_Man, "SFX_Break_Bone_Man"},
        {TypeSound::SFX_Break_Bone_Woman, "SFX_Break_Bone_Woman"},
        {TypeSound::SFX_Claim_DailyReward, "SFX_Claim_DailyReward"},
        {TypeSound::SFX_PurchaseInShop, "SFX_PurchaseInShop"},
    };
};

template <>
struct EnumNames<TypeEffect> {
    // The prefixes differ, Eff_ on the first row and FX_ on the others, and text has to match them
    // exactly.
    static constexpr EnumEntry<TypeEffect> entries[] = {
        {TypeEffect::Eff_Break_Bone, "Eff_Break_Bone"},
        {TypeEffect::FX_Explosian_Dust, "FX_Explosian_Dust"},
        {TypeEffect::FX_Explosian_Stone, "FX_Explosian_Stone"},
    };
};

}  // namespace rd
