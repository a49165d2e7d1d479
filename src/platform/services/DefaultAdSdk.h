#pragma once
// Stand-in for the first advertising SDK. Initialisation and loads take a little real time and
// report through events on the main thread (from the services pump); loads fail when the SDK key
// or the ad-unit id is empty, or as the load-failure schedule of the settings says. A shown
// video plays for a few seconds, then grants the reward (unless the settings close it early) and
// hides.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/ServicesSettings.h"

namespace rd {

class DefaultAdSdk {
public:
    explicit DefaultAdSdk(AdSdkSettings settings);

    Event<> OnSdkInitializedEvent;
    Event<const std::string&> OnRewardedAdLoadedEvent;
    /// Ad-unit id, error text.
    Event<const std::string&, const std::string&> OnRewardedAdLoadFailedEvent;
    Event<const std::string&> OnRewardedAdDisplayedEvent;
    Event<const std::string&> OnRewardedAdFailedToDisplayEvent;
    Event<const std::string&> OnRewardedAdClickedEvent;
    Event<const std::string&> OnRewardedAdHiddenEvent;
    Event<const std::string&> OnRewardedAdReceivedRewardEvent;
    Event<const std::string&> OnRewardedAdRevenuePaidEvent;

    void SetSdkKey(const std::string& key) { m_key = key; }
    void InitializeSdk();
    bool IsInitialized() const { return m_initialized; }
    void LoadRewardedAd(const std::string& unitId);
    bool IsRewardedAdReady(const std::string& unitId) const;
    void ShowRewardedAd(const std::string& unitId);

    /// Loads asked for so far.
    int loadCount() const { return m_loads; }
    /// Main thread, once a frame.
    void Pump();

private:
    enum class State { Loading, Ready, Showing };
    struct Unit {
        std::string id;
        State state;
        double due;                ///< unscaled seconds; for Loading and Showing
        const std::string* error;  ///< why the load fails; null when it succeeds
    };
    Unit* Find(const std::string& id);
    const Unit* Find(const std::string& id) const;

    AdSdkSettings m_settings;
    std::string m_key;
    bool m_initializing = false, m_initialized = false;
    double m_initDue = -1;
    int m_loads = 0;
    std::vector<Unit> m_units;
};

}  // namespace rd
