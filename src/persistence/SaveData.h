#pragma once
// The one persisted player record. Its JSON form is one line with no white space, keys in field
// order: {"Level":0,"Gem":0,"NamePlayer":"",...,"CountSpin":0}.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/PlayerRank.h"
#include "util/IntIntDictionary.h"

namespace rd {

struct SaveData {
    int32_t Level = 0;
    int64_t Gem = 0;
    std::string NamePlayer;
    bool IsHapic = true;
    bool IsSound = true;
    bool IsMusic = true;
    ::rd::PlayerRank PlayerRank;
    int32_t IDSkinSelected = -1;
    std::vector<bool> SkinDatas;
    IntIntDictionary SkinAdsDatas;
    int32_t CountSpin = 0;

    std::string ToJson();
    /// Overwrites the fields whose keys `json` holds; an empty text changes nothing. False, with
    /// the record unchanged and `error` set, when the text is not a JSON object. A value of the
    /// wrong type leaves its field as it was and adds a line to `warnings`.
    bool LoadFromJson(const std::string& json, std::string* error = nullptr,
                      std::vector<std::string>* warnings = nullptr);
};

}  // namespace rd
