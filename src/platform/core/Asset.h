#pragma once
// Shared data objects (the game's ...SO classes). Assets live for the whole run in one registry,
// found by type and name, so components in different scenes share the same instance.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace rd {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

class Assets {
public:
    /// The asset of type T called `name`, made on first request.
    template <class T>
    static T* Get(const std::string& name) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& table = Table();
        auto it = table.find(key);
        if (it != table.end()) return static_cast<T*>(it->second.get());
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        T* raw = asset.get();
        table.emplace(key, std::move(asset));
        return raw;
    }
    template <class T>
    static T* Find(const std::string& name) {
        auto& table = Table();
        auto it = table.find({std::type_index(typeid(T)), name});
        return it == table.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Drops every asset (between tests and at shutdown).
    static void Clear() { Table().clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::unique_ptr<Asset>>& Table() {
        static std::map<Key, std::unique_ptr<Asset>> table;
        return table;
    }
};

}  // namespace rd
