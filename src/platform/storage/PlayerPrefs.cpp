/*
 * Keeps all preferences in one in-memory JSON object that the static methods share. Accessors
 * reach it through S(), which loads the file when needed; setters and deletions change memory only
 * and mark it dirty. Nothing reaches the disk until Save, or SaveIfDirty when the mark is set.
 */
#include "platform/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

struct Store {
    bool loaded = false;
    bool dirty = false;
    /// The file is there but could not be read: it may hold every value, so it is never written over.
    bool unreadable = false;
    // The data folder the values were loaded from; S() compares it with the current one to notice
    // a change.
    std::string root;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

Store& Raw() {
    static Store s;
    return s;
}

/// The store, read from the data folder on first use and after a folder change or Reload.
Store& S() {
    Store& s = Raw();
    const std::string& root = Storage::Root();
    // A reload starts from a fresh Store, so unsaved changes are dropped. To keep them, call Save
    // before the folder changes or before Reload.
    if (!s.loaded || s.root != root) {
        s = Store{};
        s.loaded = true;
        s.root = root;
        std::string path = Storage::PathOf(PlayerPrefs::kFileName);
        std::string text, error;
        PathKind kind = PathKind::Missing;
        bool known = Storage::Ops().Stat(path, kind, error);
        // A failed Stat is treated like a failed read, because the file may well exist. Only a
        // path known to be missing starts empty without a warning.
        if (!known || kind != PathKind::Missing) {
            if (!known || !Storage::Ops().Read(path, text, error)) {
                s.unreadable = true;
                Log::Warning("PlayerPrefs: cannot read " + path + " (" + error + "); starting empty.");
            } else {
                auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
                // Unlike a failed read, bad content leaves `unreadable` false, so the next Save
                // replaces the file.
                if (parsed.is_discarded() || !parsed.is_object())
                    Log::Warning("PlayerPrefs: " + path + " is not a JSON object; starting empty.");
                else
                    s.values = std::move(parsed);
            }
        }
    }
    return s;
}

}  // namespace

// Reads 64 bits before checking the range, so a stored 3000000000 gives the default instead of a
// wrapped number. A value stored by SetFloat, even 3.0, is not an integer and gives the default
// too.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    auto n = it->get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return defaultValue;
    return int(n);
}

// Accepts only JSON floats: a 3 stored by SetInt gives the default, not 3.0.
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& s = S();
    s.values[key] = value;
    s.dirty = true;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store& s = S();
    // Stored as a JSON float even when whole, so it reads back as a float.
    s.values[key] = nlohmann::ordered_json(double(value));
    s.dirty = true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& s = S();
    s.values[key] = value;
    s.dirty = true;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    // erase returns how many entries went, so deleting an absent key does not cause a write.
    if (s.values.erase(key) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values = nlohmann::ordered_json::object();
    s.dirty = true;
}

// Writes even when nothing has changed. On failure `dirty` keeps its value, so a later SaveIfDirty
// tries again.
bool PlayerPrefs::Save() {
    Store& s = S();
    std::string path = Storage::PathOf(kFileName);
    if (s.unreadable) {
        Log::Warning("PlayerPrefs: " + path + " could not be read, so it is not written over");
        return false;
    }
    // Floats keep a decimal point so they read back as floats.
    if (!Storage::WriteAllTextAtomic(path, s.values.dump(2))) {
        Log::Warning("PlayerPrefs: cannot write " + path);
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::SaveIfDirty() {
    if (S().dirty) Save();
}

// Uses Raw() because S() could load the file here; clearing `loaded` leaves the reading to the
// next access.
void PlayerPrefs::Reload() {
    Raw().loaded = false;
}

}  // namespace rd
