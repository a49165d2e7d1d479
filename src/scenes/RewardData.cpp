// The lucky spin's slots, curve and milestones, and the daily reward cycle.
#include <cmath>

#include "base/EnumText.h"
#include "scenes/DataFile.h"
#include "scenes/GameData.h"

namespace rd {
namespace {

// One thousand million still fits a 32-bit int, and so does the sum of two such amounts.
constexpr int kMaxMoney = 1000000000;

// The type decides which field is read: a Skin takes IDItem and leaves count at its default, the
// other types take Count and leave idItem alone.
SpinRewardData SpinRewardOf(const DataNode& n) {
    SpinRewardData reward;
    reward.type = EnumOf<TypeSpinReward>(n["Type"]);
    if (reward.type == TypeSpinReward::Skin)
        reward.idItem = int32_t(EnumOf<TypeSkin>(n["IDItem"]));
    else
        reward.count = n["Count"].IntIn(0, kMaxMoney);
    return reward;
}

}  // namespace

// Checks each value as it is read, so errors point at the exact node. Entries are appended, so
// data should arrive with empty slot, curve, milestone and day lists.
void GameData::LoadRewards(const std::string& folder, GameData& data) {
    {
        const std::string file = "spin.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        SpinData& spin = data.spin;
        spin.spinTime = root["SpinTime"].Float();
        // Written as a negated test so that NaN is rejected too: NaN > 0 is false.
        if (!(spin.spinTime > 0) || spin.spinTime > 60)
            root["SpinTime"].Fail("expected seconds above 0 and at most 60");
        // Must agree with the number of slots, checked below: 8 slots need 45 degrees each.
        spin.anglePerItem = root["AnglePerItem"].Float();
        if (!(spin.anglePerItem > 0) || spin.anglePerItem > 360)
            root["AnglePerItem"].Fail("expected degrees above 0 and at most 360");
        spin.videoSpinsPerDay = root["VideoSpinsPerDay"].IntIn(0, 1000);

        DataNode slots = root["Slots"];
        // Summed in 64 bits because 2,148 slots of weight 1,000,000 would already pass the 32-bit
        // limit.
        int64_t totalWeight = 0;
        for (size_t i = 0; i < slots.Size(); ++i) {
            DataNode s = slots.At(i);
            SpinSlotData slot;
            slot.type = EnumOf<TypeSpinReward>(s["Type"]);
            slot.coins = s["Coin"].IntIn(0, kMaxMoney);
            slot.weight = s["Weight"].IntIn(0, 1000000);
            totalWeight += slot.weight;
            spin.slots.push_back(slot);
        }
        if (spin.slots.empty()) slots.Fail("needs at least one slot");
        // Single slots may have weight 0, but if all did, a weighted draw would have nothing to
        // pick.
        if (totalWeight == 0) slots.Fail("needs a slot with a weight above 0");
        // The wheel art has one slice per slot; the slots must go round exactly once.
        if (std::abs(spin.anglePerItem * float(spin.slots.size()) - 360.0f) > 0.01f)
            slots.Fail("the slots times AnglePerItem must make 360 degrees");

        DataNode curve = root["Curve"];
        for (size_t i = 0; i < curve.Size(); ++i) {
            DataNode k = curve.At(i);
            // Tangents are optional and default to 0, which makes the curve flat at that key.
            Keyframe key{k["time"].Float(), k["value"].Float(), k.Float("inTangent", 0),
                         k.Float("outTangent", 0)};
            // Equal times fail as well: keys at 0, 0.5 and 0.5 are refused at the third. The first
            // key has nothing to be compared with.
            if (!spin.curve.empty() && !(key.time > spin.curve.back().time))
                k["time"].Fail("keys must be in increasing time");
            spin.curve.push_back(key);
        }
        if (spin.curve.size() < 2) curve.Fail("needs at least two keys");

        DataNode milestones = root["Milestones"];
        for (size_t i = 0; i < milestones.Size(); ++i) {
            DataNode m = milestones.At(i);
            SpinMilestoneData milestone;
            milestone.countSpin = m["CountSpin"].IntIn(1, 1000000);
            // Each count is compared with the milestones already accepted, so a spin count leads
            // to at most one reward.
            for (const SpinMilestoneData& other : spin.milestones)
                if (other.countSpin == milestone.countSpin)
                    m["CountSpin"].Fail("two milestones share one count");
            milestone.reward = SpinRewardOf(m["Reward"]);
            spin.milestones.push_back(milestone);
        }
    }
    {
        const std::string file = "daily_rewards.json";
        nlohmann::json json = DataNode::Load(folder, file);
        DataNode root(json, file, "");
        DataNode days = root["Days"];
        for (size_t i = 0; i < days.Size(); ++i) {
            DataNode d = days.At(i);
            DailyRewardData day;
            day.day = d["Day"].IntIn(0, 1000);
            // Makes the list position and the day number the same: the third entry must carry Day
            // 2.
            if (day.day != int32_t(i)) d["Day"].Fail("days must be numbered 0, 1, … in order");
            day.count = d["Count"].IntIn(0, kMaxMoney);
            // Unlike a spin milestone, a day reads Count whatever its type is.
            day.type = EnumOf<TypeSpinReward>(d["Type"]);
            data.dailyRewards.push_back(day);
        }
        // The fifth tile may offer a skin, so the row has at least five days.
        if (data.dailyRewards.size() < 5) days.Fail("needs at least five days");
    }
}

}  // namespace rd
