#pragma once
// The one door to outside services. Here every rewarded video is granted at once, before the
// call returns, and interstitials do nothing. The ad network is chosen once a run: by the remote
// setting "NetworkUse" if it arrives within 10 s of start, else network 0.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace rd {

class AlternateAdsManager;
class AnalyticsManager;
class DefaultAdsManager;
class PromotionManager;
class ReviewInApp;

class OrvexBridge : public Behaviour {
public:
    /// The live facade (null once it is destroyed); set by the first one created.
    static OrvexBridge* instance() { return s_instance.get(); }

    /// 0: DefaultAdsManager, any other value: AlternateAdsManager.
    int _networkUse = 0;
    bool _isCallSetNetwork = false;
    /// 0: rate panel, 1: rate panel with a reward, 2: the store's in-app review.
    int TypeRate = 0;
    Ref<DefaultAdsManager> _defaultAds;
    Ref<AlternateAdsManager> _alternateAds;
    Ref<AnalyticsManager> analytics;
    Ref<ReviewInApp> _reviewInApp;
    Ref<PromotionManager> promo;

    static constexpr float kNetworkTimeout = 10.0f;  ///< seconds of scaled time

    /// Preference "CanShowAd", 1 when absent.
    static int CanShowAd();
    static void SetCanShowAd(int value);
    /// Preference "TimeShowAds" (seconds), 45 when absent.
    static float TimeShowAds();
    static void SetTimeShowAds(float seconds);

    void Awake() override;
    void Start() override;

    /// Calls every listener of onCompleted now; never onFailed.
    void ShowRewarded(const Event<>* onCompleted, const Event<>* onFailed = nullptr);
    void ShowRewarded(const std::function<void()>& onCompleted);
    void ShowInterstitial(const Event<>* onClose);
    void RateGame() {}
    void ShareGame() {}
    void LogEvent(const std::string& eventName);
    std::string GetConfig(const std::string& cfgName);
    /// The first call picks the network and initialises its manager; later calls do nothing.
    void SetNetworkUse(int value);
    /// Hands the links, button size (pixels) and corner (a CrossPromotionPosition value) to `promo`.
    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, float size_x,
                             float size_y, int position);
    void ShowPromotion();
    void HidePromotion();
    /// Starts the review component's launch sequence.
    void ShowReviewInApp();

    static constexpr const char* kReviewRequested = "In-app review requested";

private:
    Coroutine IE_NetworkTimeout();

    bool m_duplicate = false;
    static inline Ref<OrvexBridge> s_instance;
};

}  // namespace rd
