/*
 * Forwards the game's requests to the service managers it refers to, testing each reference first,
 * so a missing manager turns the request into a no-op, a warning or an empty string. Awake keeps
 * one facade alive across scenes, and Start begins the countdown to the default ad network.
 * SetNetworkUse settles that choice between the countdown and the remote setting: whichever calls
 * first wins.
 */
#include "services/OrvexBridge.h"

#include "persistence/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AlternateAdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/DefaultAdsManager.h"
#include "services/PromotionManager.h"
#include "services/ReviewInApp.h"

namespace rd {

int OrvexBridge::CanShowAd() {
    return PlayerPrefs::GetInt(PrefKeys::CanShowAd, 1);
}
void OrvexBridge::SetCanShowAd(int value) {
    PlayerPrefs::SetInt(PrefKeys::CanShowAd, value);
}
float OrvexBridge::TimeShowAds() {
    return PlayerPrefs::GetFloat(PrefKeys::TimeShowAds, 45.0f);
}
void OrvexBridge::SetTimeShowAds(float seconds) {
    PlayerPrefs::SetFloat(PrefKeys::TimeShowAds, seconds);
}

void OrvexBridge::Awake() {
    if (s_instance && s_instance.get() != this) {
        // A later scene brought its own facade: the first one stays.
        m_duplicate = true;
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
    DontDestroyOnLoad(&gameObject());
}

void OrvexBridge::Start() {
    if (m_duplicate) return;
    Application::SetTargetFrameRate(60);
    StartCoroutine(IE_NetworkTimeout());
}

Coroutine OrvexBridge::IE_NetworkTimeout() {
    co_await WaitForSeconds(kNetworkTimeout);
    // Runs even when the remote setting came in time; the guard in SetNetworkUse then makes it do
    // nothing.
    SetNetworkUse(0);
}

void OrvexBridge::ShowRewarded(const Event<>* onCompleted, const Event<>*) {
    // No ad manager is asked, so the result does not depend on the network chosen. A null event is
    // accepted.
    if (onCompleted) onCompleted->Invoke();
}

void OrvexBridge::ShowRewarded(const std::function<void()>& onCompleted) {
    if (onCompleted) onCompleted();
}

void OrvexBridge::ShowInterstitial(const Event<>*) {}

void OrvexBridge::LogEvent(const std::string& eventName) {
    if (AnalyticsManager* a = analytics.get())
        a->LogGameEvent(eventName);
    else
        Log::Warning("Analytics event not logged, no analytics manager: " + eventName);
}

std::string OrvexBridge::GetConfig(const std::string& cfgName) {
    AnalyticsManager* a = analytics.get();
    // Without a manager the caller gets the same empty string as for a setting that has no value.
    return a ? a->GetConfigData(cfgName) : std::string();
}

void OrvexBridge::SetNetworkUse(int value) {
    if (_isCallSetNetwork) return;
    // The choice is spent even if the chosen manager is missing. With a remote value of 1 after 3
    // s, the alternate manager starts and the 0 sent at 10 s is ignored; with the same value after
    // 12 s, network 0 stays.
    _isCallSetNetwork = true;
    _networkUse = value;
    if (value != 0) {
        if (AlternateAdsManager* ads = _alternateAds.get()) ads->Init();
    } else if (DefaultAdsManager* ads = _defaultAds.get()) {
        ads->Init();
    }
}

void OrvexBridge::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, float size_x,
                                      float size_y, int position) {
    if (PromotionManager* p = promo.get())
        p->SetupCrossPromotion(clickUrl, imageUrl, {size_x, size_y},
                               static_cast<CrossPromotionPosition>(position));
}

void OrvexBridge::ShowPromotion() {
    if (PromotionManager* p = promo.get()) p->ShowPromotion();
}

void OrvexBridge::HidePromotion() {
    if (PromotionManager* p = promo.get()) p->HidePromotion();
}

void OrvexBridge::ShowReviewInApp() {
    Log::Info(kReviewRequested);
    if (ReviewInApp* review = _reviewInApp.get()) review->StartCoroutine(review->IE_ShowInAppReview());
}

}  // namespace rd
