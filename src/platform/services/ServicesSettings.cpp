/*
 * Builds a ServicesSettings that starts at its defaults and has fields overwritten one at a time
 * from JSON. Load finds and reads the file and hands its text to FromText, which walks the
 * sections. The small readers share one pattern: an absent key leaves the target untouched, a
 * value of the right kind replaces it, and a wrong kind goes to Fail. Once the root is accepted
 * nothing stops the walk, so a bad field costs only itself and a bad section only its own fields.
 */
#include "platform/services/ServicesSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

using nlohmann::json;

void Fail(const std::string& field, const char* expected) {
    Log::Error(std::string(ServicesSettings::kFileName) + ": \"" + field + "\" must be " + expected +
               "; ignored");
}

void ReadString(const json& obj, const char* key, const std::string& path, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Fail(path + key, "a string");
}

void ReadBool(const json& obj, const char* key, const std::string& path, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Fail(path + key, "true or false");
}

// Whole numbers count too, and both bounds are included: 0 and 3600 are taken, -0.5 and 3601 leave
// `out` as it was.
void ReadSeconds(const json& obj, const char* key, const std::string& path, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 3600)
        out = it->get<float>();
    else
        Fail(path + key, "a number of seconds from 0 to 3600");
}

// Null both for a missing section and for one of the wrong kind; only the second is logged. The
// pointer leads into `root`, so it is good only while `root` lives unchanged.
const json* Section(const json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (it->is_object()) return &*it;
    Fail(key, "an object");
    return nullptr;
}

void ReadAds(const json& root, const char* key, AdSdkSettings& out) {
    const json* s = Section(root, key);
    if (!s) return;
    std::string path = std::string(key) + ".";
    ReadString(*s, "sdkKey", path, out.sdkKey);
    ReadString(*s, "rewardedUnitId", path, out.rewardedUnitId);
    ReadSeconds(*s, "initSeconds", path, out.initSeconds);
    ReadSeconds(*s, "loadSeconds", path, out.loadSeconds);
    ReadSeconds(*s, "videoSeconds", path, out.videoSeconds);
    ReadBool(*s, "closeVideoEarly", path, out.closeVideoEarly);
    if (auto it = s->find("loadFailures"); it != s->end()) {
        bool ok = it->is_array();
        std::vector<bool> failures;
        // A value that is not an array is replaced by an empty one, so the loop does nothing and
        // `ok` stays false.
        for (const json& v : ok ? *it : json::array()) {
            if (!v.is_boolean())
                ok = false;
            else
                failures.push_back(v.get<bool>());
        }
        // The list is taken whole or not at all. Dropping just the bad entry of [true, 1, false]
        // would move the false from load 2 to load 1.
        if (ok)
            out.loadFailures = std::move(failures);
        else
            Fail(path + "loadFailures", "an array of true and false");
    }
}

bool ValidApplicationId(const std::string& id) {
    if (id.empty() || id.size() > 200) return false;
    // The cast matters: std::isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

}  // namespace

ServicesSettings ServicesSettings::FromText(const std::string& text) {
    ServicesSettings settings;
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(std::string(kFileName) + " is not a JSON object; the services use their defaults");
        return settings;
    }
    // Read into a local first, so a rejected id never reaches the settings. An empty string counts
    // as not set and is not logged.
    std::string id;
    ReadString(root, "applicationId", "", id);
    if (!id.empty()) {
        if (ValidApplicationId(id))
            settings.applicationId = id;
        else
            Fail("applicationId", "letters, digits, '.' and '_'");
    }
    if (const json* a = Section(root, "analytics")) {
        std::string status;
        ReadString(*a, "dependencyStatus", "analytics.", status);
        ReadSeconds(*a, "checkSeconds", "analytics.", settings.analyticsCheckSeconds);
        if (!status.empty()) {
            if (auto parsed = ParseDependencyStatus(status))
                settings.analyticsStatus = *parsed;
            else
                Fail("analytics.dependencyStatus", "a dependency status such as \"UnavailableMissing\"");
        }
    }
    if (const json* r = Section(root, "review"))
        ReadBool(*r, "preparationFails", "review.", settings.reviewPreparationFails);
    ReadAds(root, "defaultAds", settings.defaultAds);
    ReadAds(root, "alternateAds", settings.alternateAds);
    return settings;
}

ServicesSettings ServicesSettings::Load() {
    std::string path = Storage::PathOf(kFileName);
    // Exists is true for files only, so a folder of this name, or a path whose state cannot be
    // found out, also gives the defaults silently.
    if (!Storage::Exists(path)) return {};
    std::string text;
    if (!Storage::ReadAllText(path, text)) {
        Log::Error(std::string(kFileName) + " cannot be read; the services use their defaults");
        return {};
    }
    return FromText(text);
}

}  // namespace rd
