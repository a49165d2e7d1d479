#pragma once
// A dictionary that stores itself as two parallel lists, keyData and valueData, because stored
// data (scenes, assets, the save) holds lists but not maps.
//   Before a write: both lists are cleared, then one key and one value appended per entry in
//   enumeration order (the order in which keys were first added).
//   After a read: the entries are cleared, then keyData[i] is set to valueData[i] for every i
//   below both lengths; a repeated key keeps its last value, surplus elements are ignored.
// Entries live in insertion order in a small vector: the tables here hold a few dozen entries.
//
// JSON form: {"keyData": [...], "valueData": [...]}; enumeration keys as their integer values.
// Reading replaces each list present in the text and leaves an absent one as it was.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rd {

template <class K, class V>
class SerializedDictionary {
public:
    using Entry = std::pair<K, V>;

    std::vector<K> keyData;
    std::vector<V> valueData;

    size_t Count() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    /// The value of `key`, or null.
    V* Find(const K& key) {
        for (Entry& e : m_entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<SerializedDictionary*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    V GetValueOrDefault(const K& key, V fallback = V{}) const {
        const V* found = Find(key);
        return found ? *found : fallback;
    }
    /// The value of `key`, added with V's default first when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    /// Sets the value, replacing any earlier one.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    /// Adds a new key; false (nothing changed) when the key is already there.
    bool Add(const K& key, V value) {
        if (Find(key)) return false;
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    void Clear() { m_entries.clear(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    /// Fills keyData and valueData from the entries.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const Entry& e : m_entries) {
            keyData.push_back(e.first);
            valueData.push_back(e.second);
        }
    }
    /// Rebuilds the entries from keyData and valueData.
    void OnAfterDeserialize() {
        m_entries.clear();
        const size_t n = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < n; ++i) Set(keyData[i], valueData[i]);
    }

    bool operator==(const SerializedDictionary& other) const { return m_entries == other.m_entries; }

private:
    std::vector<Entry> m_entries;
};

namespace detail {

/// Whole numbers and enumerations stored as JSON integers, range-checked on reading.
template <class T>
bool ReadIntegral(const nlohmann::ordered_json& j, T& out) {
    using N =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<N>::max())) return false;
        out = static_cast<T>(static_cast<N>(v));
        return true;
    }
    auto v = j.get<int64_t>();
    if (v < int64_t(std::numeric_limits<N>::min()) || v > int64_t(std::numeric_limits<N>::max()))
        return false;
    out = static_cast<T>(static_cast<N>(v));
    return true;
}

template <class T, class Reader>
bool ReadList(const nlohmann::ordered_json& j, std::vector<T>& out, Reader&& read) {
    if (!j.is_array()) return false;
    std::vector<T> list(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!read(j[i], list[i])) return false;
    out = std::move(list);
    return true;
}

}  // namespace detail

/// Writes the JSON form, refilling the lists first. `writeValue(const V&) -> json` turns a value
/// into JSON (the reference-valued forms write an asset or object name, say).
template <class K, class V, class ValueWriter>
nlohmann::ordered_json WriteJson(SerializedDictionary<K, V>& dict, ValueWriter&& writeValue) {
    dict.OnBeforeSerialize();
    nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
    for (const K& k : dict.keyData) {
        if constexpr (std::is_enum_v<K>)
            keys.push_back(static_cast<std::underlying_type_t<K>>(k));
        else
            keys.push_back(k);
    }
    for (const V& v : dict.valueData) values.push_back(writeValue(v));
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["keyData"] = std::move(keys);
    j["valueData"] = std::move(values);
    return j;
}

template <class K, class V>
nlohmann::ordered_json WriteJson(SerializedDictionary<K, V>& dict) {
    return WriteJson(dict, [](const V& v) {
        if constexpr (std::is_enum_v<V>)
            return nlohmann::ordered_json(static_cast<std::underlying_type_t<V>>(v));
        else
            return nlohmann::ordered_json(v);
    });
}

/// Reads the JSON form: each list present replaces the stored one, then the entries are rebuilt.
/// False, with the dictionary unchanged, when `j` is not an object or a present list is not an
/// array of valid elements. `readValue(const json&, V&) -> bool` reads one value.
template <class K, class V, class ValueReader>
bool ReadJson(const nlohmann::ordered_json& j, SerializedDictionary<K, V>& dict, ValueReader&& readValue) {
    if (!j.is_object()) return false;
    std::vector<K> keys = dict.keyData;
    std::vector<V> values = dict.valueData;
    if (auto it = j.find("keyData"); it != j.end())
        if (!detail::ReadList(
                *it, keys, [](const nlohmann::ordered_json& e, K& k) { return detail::ReadIntegral(e, k); }))
            return false;
    if (auto it = j.find("valueData"); it != j.end())
        if (!detail::ReadList(*it, values, readValue)) return false;
    dict.keyData = std::move(keys);
    dict.valueData = std::move(values);
    dict.OnAfterDeserialize();
    return true;
}

template <class K, class V>
bool ReadJson(const nlohmann::ordered_json& j, SerializedDictionary<K, V>& dict) {
    return ReadJson(j, dict, [](const nlohmann::ordered_json& e, V& v) {
        if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
            return detail::ReadIntegral(e, v);
        } else {
            if (e.is_null()) return false;
            try {
                v = e.template get<V>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        }
    });
}

}  // namespace rd
