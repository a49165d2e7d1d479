/*
 * Drives rewarded videos by SDK events. Init subscribes to the initialisation event, whose handler
 * subscribes to the ad events and asks for the first video; from then on the handlers themselves
 * request each following load. A show stores its two callbacks, and the reward and hidden handlers
 * decide which of them runs. OnDestroy takes the subscriptions back, so that the SDK no longer
 * calls into this object.
 */
#include "services/DefaultAdsManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/ServicesModule.h"

namespace rd {

float DefaultAdsManager::RetryDelay(int failures) {
    // The clamp bounds both the shift and the wait: 3 failures give 1 << 3 = 8 s, while 7 are
    // clamped to 6 and give 64 s.
    return float(1 << std::clamp(failures, 0, 6));
}

void DefaultAdsManager::Init() {
    Trace::Event("ads_init", "manager", "DefaultAdsManager");
    DefaultAdSdk& sdk = ServicesModule::I().defaultAds();
    // A second Init must not subscribe again, or OnSdkInitialized would run twice for one event.
    // The subscription also comes before InitializeSdk, so that the event cannot be missed.
    if (!m_subscribed) {
        m_subscribed = true;
        sdk.OnSdkInitializedEvent.Subscribe(this, &DefaultAdsManager::OnSdkInitialized);
    }
    sdk.SetSdkKey(ServicesModule::I().settings().defaultAds.sdkKey);
    sdk.InitializeSdk();
}

void DefaultAdsManager::OnSdkInitialized() {
    DefaultAdSdk& sdk = ServicesModule::I().defaultAds();
    sdk.OnRewardedAdLoadedEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdLoaded);
    sdk.OnRewardedAdLoadFailedEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdLoadFailed);
    sdk.OnRewardedAdDisplayedEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdDisplayed);
    sdk.OnRewardedAdFailedToDisplayEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdFailedToDisplay);
    sdk.OnRewardedAdClickedEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdClicked);
    sdk.OnRewardedAdHiddenEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdHidden);
    sdk.OnRewardedAdReceivedRewardEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdReceivedReward);
    sdk.OnRewardedAdRevenuePaidEvent.Subscribe(this, &DefaultAdsManager::OnRewardedAdRevenuePaid);
    // Requested last, when the loaded and load-failed handlers are already in place to receive the
    // outcome.
    LoadRewardedAd();
}

void DefaultAdsManager::LoadRewardedAd() {
    ServicesModule::I().defaultAds().LoadRewardedAd(adRewardUnitId);
}

void DefaultAdsManager::ShowRewardAds(std::function<void()> callbackEarn,
                                      std::function<void()> callbackFail) {
    DefaultAdSdk& sdk = ServicesModule::I().defaultAds();
    if (sdk.IsRewardedAdReady(adRewardUnitId)) {
        // Stored before the show starts, so that the handlers find this show's callbacks. When no
        // video is ready the arguments are dropped and the stored pair stays as it was.
        callbackVideoEarn = std::move(callbackEarn);
        callbackVideoFail = std::move(callbackFail);
        sdk.ShowRewardedAd(adRewardUnitId);
    } else {
        LoadRewardedAd();
    }
}

void DefaultAdsManager::OnRewardedAdLoaded(const std::string&) {
    retryAttemptReward = 0;
}

void DefaultAdsManager::OnRewardedAdLoadFailed(const std::string&, const std::string&) {
    // Counted before the delay is computed, so the first failure waits 2 s and not 1.
    // OnRewardedAdLoaded puts the count back to 0.
    ++retryAttemptReward;
    Invoke(&DefaultAdsManager::LoadRewardedAd, RetryDelay(retryAttemptReward));
}

void DefaultAdsManager::OnRewardedAdDisplayed(const std::string&) {}

void DefaultAdsManager::OnRewardedAdFailedToDisplay(const std::string&) {
    // Loads without a delay; if this load fails in turn, OnRewardedAdLoadFailed spaces out the
    // next ones.
    LoadRewardedAd();
}

void DefaultAdsManager::OnRewardedAdClicked(const std::string&) {}

void DefaultAdsManager::OnRewardedAdHidden(const std::string&) {
    Log::Info("Ads Reward Hidden");
    // After a reward that ran the earn callback this is already empty, so closing a rewarded video
    // does not also report a failure. That depends on the reward event coming before this one.
    if (callbackVideoFail) callbackVideoFail();
    LoadRewardedAd();
}

void DefaultAdsManager::OnRewardedAdReceivedReward(const std::string&) {
    Log::Info("Ads Reward Earn");
    if (callbackVideoEarn) {
        // Cleared before the call: the callback may start the next show.
        auto earn = std::move(callbackVideoEarn);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        callbackVideoEarn = nullptr;
        callbackVideoFail = nullptr;
        earn();
    }
}

void DefaultAdsManager::OnRewardedAdRevenuePaid(const std::string&) {}

void DefaultAdsManager::OnDestroy() {
    Unsubscribe();
}

void DefaultAdsManager::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    // At shutdown the engine or the services module may already be gone, so both are looked up and
    // tested here instead of going through ServicesModule::I().
    Engine* engine = Engine::I();
    ServicesModule* services = engine ? engine->FindModule<ServicesModule>() : nullptr;
    if (!services) return;
    DefaultAdSdk& sdk = services->defaultAds();
    // This list mirrors the subscriptions in Init and OnSdkInitialized: an event added there needs
    // its line here too, or the SDK keeps a handler to a destroyed object.
    sdk.OnSdkInitializedEvent.Unsubscribe(this, &DefaultAdsManager::OnSdkInitialized);
    sdk.OnRewardedAdLoadedEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdLoaded);
    sdk.OnRewardedAdLoadFailedEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdLoadFailed);
    sdk.OnRewardedAdDisplayedEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdDisplayed);
    sdk.OnRewardedAdFailedToDisplayEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdFailedToDisplay);
    sdk.OnRewardedAdClickedEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdClicked);
    sdk.OnRewardedAdHiddenEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdHidden);
    sdk.OnRewardedAdReceivedRewardEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdReceivedReward);
    sdk.OnRewardedAdRevenuePaidEvent.Unsubscribe(this, &DefaultAdsManager::OnRewardedAdRevenuePaid);
}

}  // namespace rd
