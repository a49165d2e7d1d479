/*
 * Converts the player record to one line of JSON and back. Reading is tolerant: once the text has
 * parsed as an object, a Reader takes the fields one at a time, so one bad value costs only its
 * own field. A missing key leaves its field alone without a report, an unusable value leaves it
 * alone with a `kept` issue, and an adjusted number is stored with an issue that is not `kept`.
 * Callers can therefore load over a record that already holds defaults.
 */
#include "persistence/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace rd {
namespace {

using Json = nlohmann::json;

// Carries the issue list through one load. `path` is used only in reports, while `key` does the
// lookup, so nested fields pass both: "rank" is looked up and "PlayerRank.rank" is reported.
class Reader {
public:
    explicit Reader(std::vector<SaveFieldIssue>* issues) : m_issues(issues) {}

    template <class Int>
    void ReadInt(const Json& object, const char* key, Int& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        Int out;
        std::string how;
        // ToInt fills `out` and not the field, so a value of the wrong type cannot disturb what
        // the record holds.
        if (!ToInt(*v, out, how)) return Keep(path, "is not an integer");
        field = out;
        if (!how.empty()) Note(path, how);
    }
    void ReadBool(const Json& object, const char* key, bool& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        if (!v->is_boolean()) return Keep(path, "is not true or false");
        field = v->get<bool>();
    }
    void ReadString(const Json& object, const char* key, std::string& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        if (!v->is_string()) return Keep(path, "is not a string");
        field = v->get<std::string>();
    }
    void ReadBools(const Json& object, const char* key, std::vector<bool>& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        // Collected aside and moved in only when each element has passed: [true, 1] is rejected
        // whole, and the field does not end up with one entry.
        std::vector<bool> out;
        bool ok = v->is_array();
        if (ok)
            for (const Json& e : *v) {
                if (!e.is_boolean()) {
                    ok = false;
                    break;
                }
                out.push_back(e.get<bool>());
            }
        if (!ok) return Keep(path, "is not an array of true/false");
        field = std::move(out);
    }
    void ReadInts(const Json& object, const char* key, std::vector<int32_t>& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        std::vector<int32_t> out;
        std::string notes;
        bool ok = v->is_array();
        if (ok)
            for (const Json& e : *v) {
                int32_t i;
                std::string how;
                if (!ToInt(e, i, how)) {
                    ok = false;
                    break;
                }
                // Only the first adjusted element is reported. `out` has not grown yet, so its
                // size is that element's index: in [4, 7.5] the note says "element 1 is 7.5; read
                // as 8".
                if (!how.empty() && notes.empty())
                    notes = "element " + std::to_string(out.size()) + " " + how;
                out.push_back(i);
            }
        if (!ok) return Keep(path, "is not an array of integers");
        field = std::move(out);
        if (!notes.empty()) Note(path, notes);
    }
    /// The nested object under `key`, or null (with an issue when present but not an object).
    const Json* Object(const Json& object, const char* key, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return nullptr;
        if (v->is_object()) return v;
        Keep(path, "is not an object");
        return nullptr;
    }

private:
    static const Json* Find(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    /// Any JSON number as the nearest `Int`; `how` tells when that differs from what is written.
    template <class Int>
    static bool ToInt(const Json& v, Int& out, std::string& how) {
        using Limits = std::numeric_limits<Int>;
        how.clear();
        // Must come before the signed test, which is also true for unsigned numbers. The parser
        // stores non-negative integers as unsigned, so 5000000000 read into 32 bits arrives here
        // and becomes 2147483647.
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            out = u > uint64_t(Limits::max()) ? Limits::max() : Int(u);
        } else if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            out = i < int64_t(Limits::min())   ? Limits::min()
                  : i > int64_t(Limits::max()) ? Limits::max()
                                               : Int(i);
        } else if (v.is_number_float()) {
            // Compared as doubles: Limits::max() of 64 bits rounds up to 2^63, which no value below
            // it reaches.
            double d = std::nearbyint(v.get<double>());
            if (d < double(Limits::min()))
                out = Limits::min();
            else if (d >= double(Limits::max()))
                out = Limits::max();
            else
                out = Int(d);
            // Set for each float, even a whole one such as 8.0, as the number was not written as
            // an integer. Halves go to the even neighbour in the default rounding mode: 7.5 is
            // read as 8, but 6.5 as 6.
            how = "is " + v.dump() + "; read as " + std::to_string(out);
            return true;
        } else {
            return false;
        }
        // Equal values mean the integer was taken as written. They differ only after the clamping
        // above, so this one test covers both integer branches.
        if (!(v == Json(out))) how = "is " + v.dump() + ", out of range; read as " + std::to_string(out);
        return true;
    }
    void Keep(const std::string& path, const char* problem) {
        if (m_issues) m_issues->push_back({path, problem, true});
    }
    void Note(const std::string& path, const std::string& problem) {
        if (m_issues) m_issues->push_back({path, problem, false});
    }

    // Not owned and may be null; the reports are then dropped and the fields are read just the
    // same.
    std::vector<SaveFieldIssue>* m_issues;
};

}  // namespace

std::string SaveData::ToJson() {
    // ToJson writes the two parallel lists, not the live entries, so they must be refreshed first.
    // This is also why the method is not const.
    SkinAdsDatas.OnBeforeSerialize();
    // The ordered variant keeps keys in the order they are assigned below; plain json would sort
    // them by name.
    nlohmann::ordered_json j;
    j["Level"] = Level;
    j["Gem"] = Gem;
    j["NamePlayer"] = NamePlayer;
    j["IsHapic"] = IsHapic;
    j["IsSound"] = IsSound;
    j["IsMusic"] = IsMusic;
    j["PlayerRank"]["rank"] = PlayerRank.rank;
    j["PlayerRank"]["score"] = PlayerRank.score;
    j["IDSkinSelected"] = IDSkinSelected;
    // Set explicitly so that a record without skins writes [] and not null, which ReadBools would
    // refuse on the next load.
    j["SkinDatas"] = nlohmann::ordered_json::array();
    for (bool owned : SkinDatas) j["SkinDatas"].push_back(owned);
    j["SkinAdsDatas"]["keyData"] = SkinAdsDatas.keyData;
    j["SkinAdsDatas"]["valueData"] = SkinAdsDatas.valueData;
    j["CountSpin"] = CountSpin;
    // Invalid UTF-8 in the name is replaced rather than failing the save.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveData::LoadFromJson(const std::string& json, std::string* error,
                            std::vector<SaveFieldIssue>* issues) {
    if (json.empty()) return true;
    // With exceptions turned off, a syntax error yields a discarded value. This check and the next
    // come before the first field is touched, so a rejected text leaves the record unchanged.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Reader r(issues);
    r.ReadInt(root, "Level", Level, "Level");
    r.ReadInt(root, "Gem", Gem, "Gem");
    r.ReadString(root, "NamePlayer", NamePlayer, "NamePlayer");
    r.ReadBool(root, "IsHapic", IsHapic, "IsHapic");
    r.ReadBool(root, "IsSound", IsSound, "IsSound");
    r.ReadBool(root, "IsMusic", IsMusic, "IsMusic");
    if (const Json* rank = r.Object(root, "PlayerRank", "PlayerRank")) {
        r.ReadInt(*rank, "rank", PlayerRank.rank, "PlayerRank.rank");
        r.ReadInt(*rank, "score", PlayerRank.score, "PlayerRank.score");
    }
    r.ReadInt(root, "IDSkinSelected", IDSkinSelected, "IDSkinSelected");
    r.ReadBools(root, "SkinDatas", SkinDatas, "SkinDatas");
    if (const Json* ads = r.Object(root, "SkinAdsDatas", "SkinAdsDatas")) {
        // Fills the lists from the live entries first, so a list that is missing or refused in the
        // JSON keeps its present content. OnAfterDeserialize below then rebuilds the entries by
        // pairing the lists by index; without it the new lists would have no effect on TryGet.
        SkinAdsDatas.OnBeforeSerialize();
        r.ReadInts(*ads, "keyData", SkinAdsDatas.keyData, "SkinAdsDatas.keyData");
        r.ReadInts(*ads, "valueData", SkinAdsDatas.valueData, "SkinAdsDatas.valueData");
        SkinAdsDatas.OnAfterDeserialize();
    }
    r.ReadInt(root, "CountSpin", CountSpin, "CountSpin");
    return true;
}

}  // namespace rd
