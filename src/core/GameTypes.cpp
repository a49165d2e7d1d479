/*
 * Turns enumerator values into their names through one overload of EnumName for each enumeration.
 * Each overload keeps a static table in enumerator order and hands it to Lookup, which does the
 * range check and the indexing. The position in the table is the only link between a value and its
 * name, so a new, moved or removed enumerator needs the same change in its table here. The views
 * returned point at string literals and stay valid for the whole run.
 */
#include "core/GameTypes.h"

#include <iterator>

namespace rd {
namespace {

// N is deduced from the table, so the bound follows its length. `first` is the value of the
// table's first entry, and a value outside the table gives an empty view.
template <size_t N>
std::string_view Lookup(const std::string_view (&names)[N], int value, int first = 0) {
    // For sounds, 28 - 10 = 18 is the last of 19 entries, while 9 gives -1 and 29 gives 19, both
    // out of range.
    int i = value - first;
    return i >= 0 && i < int(N) ? names[i] : std::string_view();
}

}  // namespace

std::string_view EnumName(TypeStateGame v) {
    static const std::string_view names[] = {"None", "Lobby", "Playing", "GameOver", "GameWin", "Pause"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeBone v) {
    static const std::string_view names[] = {"Skull", "Ribs", "Pelvic", "Hand_Left_1", "Hand_Left_2", "Hand_Right_1",
                                             "Hand_Right_2", "Leg_Left_1", "Leg_Left_2", "Leg_Right_1", "Leg_Right_2"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeSkin v) {
    static const std::string_view names[] = {"Builder", "Lady", "Ninja", "Squid", "Poppy",
                                             "Mogul", "SpiderRed", "Thor", "DrStrange", "SpiderBlack"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeLevel v) {
    static const std::string_view names[] = {"Normal", "Bonus"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeBonus v) {
    static const std::string_view names[] = {"Multiple", "Divide", "Add", "Subtract"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeSpinReward v) {
    static const std::string_view names[] = {"Coin", "Skin"};
    return Lookup(names, int(v));
}
std::string_view EnumName(TypeSound v) {
    static const std::string_view names[] = {
        "SFX_Click", "SFX_Break_Bone_HandLeg", "SFX_Break_Bone_Other", "SFX_CheckPoint_Bonus_Level",
        "SFX_Construction", "SFX_Foot_Step", "SFX_LeadberBoard", "SFX_LuckySpin", "SFX_RewardLuckySpin",
        "SFX_Screaming_Man", "SFX_Screaming_Women", "SFX_VideoReward", "SFX_Win", "SFX_Win_2", "SFX_Wind",
        "SFX_Break_Bone_Man", "SFX_Break_Bone_Woman", "SFX_Claim_DailyReward", "SFX_PurchaseInShop"};
    // Sound values start at 10, so SFX_Win (22) reads entry 12.
    return Lookup(names, int(v), 10);
}
std::string_view EnumName(TypeEffect v) {
    static const std::string_view names[] = {"Eff_Break_Bone", "FX_Explosian_Dust", "FX_Explosian_Stone"};
    return Lookup(names, int(v));
}

}  // namespace rd
