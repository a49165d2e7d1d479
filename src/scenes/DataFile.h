#pragma once
// Reading the game's JSON data files. Every failure throws DataError with a message naming the
// file and the field, e.g. `levels.json: field "LevelGroupInfos[0].LevelInfos[4].Scene": expected a string`.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumText.h"
#include "platform/core/Math.h"

namespace rd {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One value of a data file with its path, for messages.
class DataNode {
public:
    DataNode(const nlohmann::json& value, std::string file, std::string path)
        : m_value(&value), m_file(std::move(file)), m_path(std::move(path)) {}

    /// Reads and parses `folder/name`; throws when it is missing or not valid JSON.
    static nlohmann::json Load(const std::string& folder, const std::string& name);

    bool Has(const std::string& key) const { return m_value->is_object() && m_value->contains(key); }
    /// A member that must be there.
    DataNode operator[](const std::string& key) const;
    DataNode At(size_t index) const;
    /// Elements of an array (throws for other values).
    size_t Size() const;
    /// Member names of an object, in file order (throws for other values).
    std::vector<std::string> Keys() const;

    int Int() const;
    /// An integer in [lo, hi].
    int IntIn(int lo, int hi) const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    Vector3 Vec3() const;
    Vector2 Vec2() const;

    // Optional members: the default when absent, an error when present with a wrong type.
    int Int(const std::string& key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
    float Float(const std::string& key, float fallback) const {
        return Has(key) ? (*this)[key].Float() : fallback;
    }
    bool Bool(const std::string& key, bool fallback) const {
        return Has(key) ? (*this)[key].Bool() : fallback;
    }
    std::string String(const std::string& key, const std::string& fallback) const {
        return Has(key) ? (*this)[key].String() : fallback;
    }
    Vector3 Vec3(const std::string& key, const Vector3& fallback) const {
        return Has(key) ? (*this)[key].Vec3() : fallback;
    }

    /// Fails on the first member of this object not among `known`, naming it: a misspelt
    /// optional key would otherwise be silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> known) const;

    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& path() const { return m_path; }
    const std::string& file() const { return m_file; }

private:
    const nlohmann::json* m_value;
    std::string m_file;
    std::string m_path;
};

/// The enumerator a text field names; fails naming the field when it names none.
template <class E>
E EnumOf(const DataNode& node) {
    std::string text = node.String();
    E out{};
    if (!ParseEnum(text, out)) node.Fail("\"" + text + "\" is not a known name");
    return out;
}

}  // namespace rd
