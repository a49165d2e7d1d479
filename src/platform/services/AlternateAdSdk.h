#pragma once
// Stand-in for the second advertising SDK. Initialisation and loads take a little real time;
// loads fail when the ad-unit id is empty or as the load-failure schedule says. A shown video plays
// for a few seconds; its end (reward earned unless closed early, then closed) is delivered on a
// thread of the SDK, as the real one may, so handlers must only set flags.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedAd.h"
#include "platform/services/ServicesSettings.h"

namespace rd {

class AlternateAdSdk {
public:
    explicit AlternateAdSdk(AdSdkSettings settings);

    /// Main thread. `onComplete` runs on the main thread once the SDK is ready.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return m_initialized; }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

    /// Loads asked for so far.
    int loadCount() const { return m_loads; }
    /// Main thread, once a frame.
    void Pump();

private:
    friend class RewardedAd;
    void StartLoad(RewardedAd& ad);
    void StartShow(RewardedAd& ad);

    AdSdkSettings m_settings;
    std::function<void()> m_onInitialized;
    bool m_initializing = false, m_initialized = false;
    double m_initDue = 0;
    int m_loads = 0;
    std::vector<std::weak_ptr<RewardedAd>> m_ads;
};

}  // namespace rd
