/*
 * Keeps key-value pairs in one vector, in the order their keys were first set, and copies them to
 * and from two parallel lists that a serializer can handle. The pairs are the live data: the lists
 * match them only after OnBeforeSerialize, and edits to the lists count only once
 * OnAfterDeserialize has run.
 */
#pragma once
// Stand-in for the utilities' serialized dictionary until that header lands (then this file
// goes): entries in first-insertion order, stored as two parallel lists.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/GameTypes.h"

namespace rd {

template <class K, class V>
class SerializedDictionary {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    void Set(const K& key, const V& value) {
        for (auto& e : m_entries)
            if (e.first == key) {
                e.second = value;
                return;
            }
        m_entries.emplace_back(key, value);
    }
    std::optional<V> TryGet(const K& key) const {
        for (const auto& e : m_entries)
            if (e.first == key) return e.second;
        return std::nullopt;
    }
    size_t size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& e : m_entries) {
            keyData.push_back(e.first);
            valueData.push_back(e.second);
        }
    }
    void OnAfterDeserialize() {
        m_entries.clear();
        // Going through Set merges repeated keys: keys 3, 3 with values 1, 2 give the single entry
        // 3 with value 2. Surplus items of the longer list are dropped.
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) Set(keyData[i], valueData[i]);
    }

private:
    std::vector<std::pair<K, V>> m_entries;
};

using IntIntDictionary = SerializedDictionary<int32_t, int32_t>;
using TypeBoneIntDict = SerializedDictionary<TypeBone, int32_t>;

}  // namespace rd
