#pragma once
// The one door to outside services. Here every rewarded video is granted at once, before the
// call returns, and interstitials do nothing.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace rd {

class PromotionManager;

class OrvexBridge : public Behaviour {
public:
    /// The live facade (null once it is destroyed); set by the first one created.
    static OrvexBridge* instance() { return s_instance.get(); }

    int _networkUse = 0;
    bool _isCallSetNetwork = false;
    /// 0: rate panel, 1: rate panel with a reward, 2: the store's in-app review.
    int TypeRate = 0;
    Ref<PromotionManager> promo;  ///< the cross-promotion image (set by the scene)

    void Awake() override;

    /// Calls every listener of onCompleted now; never onFailed.
    void ShowRewarded(const Event<>* onCompleted, const Event<>* onFailed = nullptr);
    void ShowRewarded(const std::function<void()>& onCompleted);
    void ShowInterstitial(const Event<>* onClose);
    void RateGame() {}
    void ShareGame() {}
    void LogEvent(const std::string& eventName);
    void ShowReviewInApp();
    /// Hands the links, button size (pixels) and corner (a CrossPromotionPosition value) to `promo`.
    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, float size_x, float size_y,
                             int position);
    void ShowPromotion();
    void HidePromotion();

    static constexpr const char* kReviewRequested = "In-app review requested";

private:
    static inline Ref<OrvexBridge> s_instance;
};

}  // namespace rd
