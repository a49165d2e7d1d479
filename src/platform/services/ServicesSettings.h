#pragma once
// What the local service stand-ins are told, from services.json in the data folder:
//   {"applicationId": "com.example.game",
//    "analytics": {"dependencyStatus": "UnavailableMissing", "checkSeconds": 0.005},
//    "review": {"preparationFails": true},
//    "defaultAds": {"sdkKey": "...", "rewardedUnitId": "...", "initSeconds": 0.5, "loadSeconds": 1,
//                   "videoSeconds": 3, "loadFailures": [true, true, false], "closeVideoEarly": false},
//    "alternateAds": {"rewardedUnitId": "...", ...}}
// Every field is optional. Keys and ad-unit ids are secrets of the build: they are never logged,
// and error messages name only the field.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DependencyStatus.h"

namespace rd {

struct AdSdkSettings {
    std::string sdkKey;
    std::string rewardedUnitId;
    float initSeconds = 0.5f;   ///< real seconds until the SDK reports it is ready
    float loadSeconds = 1.0f;   ///< real seconds a load takes
    float videoSeconds = 3.0f;  ///< real seconds the pretend video plays
    /// Load n (counted from 0) fails when entry n is true; loads past the list succeed.
    std::vector<bool> loadFailures;
    /// The player closes the video before the reward is granted.
    bool closeVideoEarly = false;
};

struct ServicesSettings {
    /// Overrides the platform's package identifier when set (letters, digits, '.' and '_').
    std::string applicationId;
    DependencyStatus analyticsStatus = DependencyStatus::Available;
    float analyticsCheckSeconds = 0.005f;  ///< real seconds the dependency check takes
    bool reviewPreparationFails = false;
    AdSdkSettings defaultAds;
    AdSdkSettings alternateAds;

    static constexpr const char* kFileName = "services.json";

    /// From the text of services.json. A malformed text or a field of the wrong kind is an error
    /// log naming the field; what could be read is kept, the rest stays at its default.
    static ServicesSettings FromText(const std::string& text);
    /// From the data folder; a missing file gives the defaults without a word.
    static ServicesSettings Load();
};

}  // namespace rd
