#pragma once
// Rewarded videos through the first advertising SDK. Once initialised it keeps one video loaded,
// retrying a failed load after 2, 4, 8, 16, 32, then 64 s (scaled time); a load that succeeds
// starts the sequence over. The SDK delivers every handler on the main thread.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

class DefaultAdsManager : public Behaviour {
public:
    std::function<void()> callbackVideoEarn;
    std::function<void()> callbackVideoFail;
    std::string adRewardUnitId;  ///< from the build's service settings
    int retryAttemptReward = 0;

    /// Subscribes to the SDK, gives it its key and starts its initialisation.
    void Init();
    /// Shows the loaded video keeping the two callbacks; with none loaded, starts a load and
    /// calls neither.
    void ShowRewardAds(std::function<void()> callbackEarn, std::function<void()> callbackFail);
    /// Seconds before the next load after `failures` failed loads in a row: 2^min(6, failures).
    static float RetryDelay(int failures);

    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void LoadRewardedAd();
    void OnRewardedAdLoaded(const std::string& unitId);
    void OnRewardedAdLoadFailed(const std::string& unitId, const std::string& error);
    void OnRewardedAdDisplayed(const std::string& unitId);
    void OnRewardedAdFailedToDisplay(const std::string& unitId);
    void OnRewardedAdClicked(const std::string& unitId);
    void OnRewardedAdHidden(const std::string& unitId);
    void OnRewardedAdReceivedReward(const std::string& unitId);
    void OnRewardedAdRevenuePaid(const std::string& unitId);
    void Unsubscribe();

    bool m_subscribed = false;
};

}  // namespace rd
