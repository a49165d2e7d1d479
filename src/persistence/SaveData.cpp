#include "persistence/SaveData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace rd {
namespace {

using Json = nlohmann::json;

class Reader {
public:
    explicit Reader(std::vector<std::string>* warnings) : m_warnings(warnings) {}

    template <class Int>
    void ReadInt(const Json& object, const char* key, Int& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        Int out;
        if (ToInt(*v, out))
            field = out;
        else
            Warn(path, "an integer");
    }
    void ReadBool(const Json& object, const char* key, bool& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Warn(path, "true or false");
    }
    void ReadString(const Json& object, const char* key, std::string& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        if (v->is_string())
            field = v->get<std::string>();
        else
            Warn(path, "a string");
    }
    void ReadBools(const Json& object, const char* key, std::vector<bool>& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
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
        if (ok)
            field = std::move(out);
        else
            Warn(path, "an array of true/false");
    }
    void ReadInts(const Json& object, const char* key, std::vector<int32_t>& field, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return;
        std::vector<int32_t> out;
        bool ok = v->is_array();
        if (ok)
            for (const Json& e : *v) {
                int32_t i;
                if (!ToInt(e, i)) {
                    ok = false;
                    break;
                }
                out.push_back(i);
            }
        if (ok)
            field = std::move(out);
        else
            Warn(path, "an array of integers");
    }
    /// The nested object under `key`, or null (with a warning when present but not an object).
    const Json* Object(const Json& object, const char* key, const std::string& path) {
        const Json* v = Find(object, key);
        if (!v) return nullptr;
        if (v->is_object()) return v;
        Warn(path, "an object");
        return nullptr;
    }

private:
    static const Json* Find(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    template <class Int>
    static bool ToInt(const Json& v, Int& out) {
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<Int>::max())) return false;
            out = Int(u);
            return true;
        }
        if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            if (i < int64_t(std::numeric_limits<Int>::min()) || i > int64_t(std::numeric_limits<Int>::max())) return false;
            out = Int(i);
            return true;
        }
        return false;
    }
    void Warn(const std::string& path, const char* expected) {
        if (m_warnings) m_warnings->push_back("\"" + path + "\" is not " + expected + "; the field keeps its value");
    }

    std::vector<std::string>* m_warnings;
};

}  // namespace

std::string SaveData::ToJson() {
    SkinAdsDatas.OnBeforeSerialize();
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
    j["SkinDatas"] = nlohmann::ordered_json::array();
    for (bool owned : SkinDatas) j["SkinDatas"].push_back(owned);
    j["SkinAdsDatas"]["keyData"] = SkinAdsDatas.keyData;
    j["SkinAdsDatas"]["valueData"] = SkinAdsDatas.valueData;
    j["CountSpin"] = CountSpin;
    // Invalid UTF-8 in the name is replaced rather than failing the save.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SaveData::LoadFromJson(const std::string& json, std::string* error, std::vector<std::string>* warnings) {
    if (json.empty()) return true;
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Reader r(warnings);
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
        SkinAdsDatas.OnBeforeSerialize();
        r.ReadInts(*ads, "keyData", SkinAdsDatas.keyData, "SkinAdsDatas.keyData");
        r.ReadInts(*ads, "valueData", SkinAdsDatas.valueData, "SkinAdsDatas.valueData");
        SkinAdsDatas.OnAfterDeserialize();
    }
    r.ReadInt(root, "CountSpin", CountSpin, "CountSpin");
    return true;
}

}  // namespace rd
