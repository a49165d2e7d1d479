#pragma once
// The one persisted player record. Its JSON form is one line with no white space, keys in field
// order: {"Level":0,"Gem":0,"NamePlayer":"",...,"CountSpin":0}.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/PlayerRank.h"
#include "persistence/SaveFieldIssue.h"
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
    /// the record unchanged and `error` set, when the text is not a JSON object. An integer
    /// written with a fraction or beyond its field's range is read as the nearest valid integer;
    /// a value of another type leaves its field as it was. Each such field adds one issue.
    bool LoadFromJson(const std::string& json, std::string* error = nullptr,
                      std::vector<SaveFieldIssue>* issues = nullptr);
};

}  // namespace rd
