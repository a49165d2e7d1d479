#pragma once
// The key-value store, kept as one JSON object in prefs.json in the data folder. A missing,
// unreadable or corrupt file reads as empty (with a warning); a file that could not be read is
// never written over in that run, since it may hold every value. A value of the wrong type reads
// as the default. Save() writes atomically; changes are also saved when the engine shuts down.
#include <string>

namespace rd {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store to disk; false (with a warning) when it cannot, or when the file could not
    /// be read.
    static bool Save();
    /// Saves if anything changed since the last save.
    static void SaveIfDirty();
    /// Forgets the in-memory store so the next access reads the file again (after a data folder change).
    static void Reload();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace rd
