/*
 * Fixes the numeric value of each enumerator and declares the functions that give its name. The
 * values within an enumeration run without gaps, because EnumName uses them as positions in a name
 * table. Renumbering an enumerator or leaving a gap would make the lookup return a neighbour's
 * name or an empty view.
 */
#pragma once
// Shared enumerations of the game with their enumerator names.
#include <string_view>

namespace rd {

enum class TypeStateGame { None = 0, Lobby = 1, Playing = 2, GameOver = 3, GameWin = 4, Pause = 5 };
// The trunk comes first (0 to 2), then the hands (3 to 6) and the legs (7 to 10), left before
// right.
enum class TypeBone {
    Skull = 0, Ribs = 1, Pelvic = 2,
    Hand_Left_1 = 3, Hand_Left_2 = 4, Hand_Right_1 = 5, Hand_Right_2 = 6,
    Leg_Left_1 = 7, Leg_Left_2 = 8, Leg_Right_1 = 9, Leg_Right_2 = 10,
};
enum class TypeSkin {
    Builder = 0, Lady = 1, Ninja = 2, Squid = 3, Poppy = 4, Mogul = 5, SpiderRed = 6, Thor = 7, DrStrange = 8, SpiderBlack = 9,
};
enum class TypeLevel { Normal = 0, Bonus = 1 };
enum class TypeBonus { Multiple = 0, Divide = 1, Add = 2, Subtract = 3 };
enum class TypeSpinReward { Coin = 0, Skin = 1 };
// Unlike the other enumerations this one starts at 10, an offset its EnumName overload has to
// subtract.
enum class TypeSound {
    SFX_Click = 10, SFX_Break_Bone_HandLeg = 11, SFX_Break_Bone_Other = 12, SFX_CheckPoint_Bonus_Level = 13,
    SFX_Construction = 14, SFX_Foot_Step = 15, SFX_LeadberBoard = 16, SFX_LuckySpin = 17, SFX_RewardLuckySpin = 18,
    SFX_Screaming_Man = 19, SFX_Screaming_Women = 20, SFX_VideoReward = 21, SFX_Win = 22, SFX_Win_2 = 23, SFX_Wind = 24,
    SFX_Break_Bone_Man = 25, SFX_Break_Bone_Woman = 26, SFX_Claim_DailyReward = 27, SFX_PurchaseInShop = 28,
};
enum class TypeEffect { Eff_Break_Bone = 0, FX_Explosian_Dust = 1, FX_Explosian_Stone = 2 };

/// The enumerator's name; empty for a value that names none.
std::string_view EnumName(TypeStateGame v);
std::string_view EnumName(TypeBone v);
std::string_view EnumName(TypeSkin v);
std::string_view EnumName(TypeLevel v);
std::string_view EnumName(TypeBonus v);
std::string_view EnumName(TypeSpinReward v);
std::string_view EnumName(TypeSound v);
std::string_view EnumName(TypeEffect v);

}  // namespace rd
