#pragma once
// The one door to outside services. Here every rewarded video is granted at once, before the
// call returns, and interstitials do nothing.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace rd {

class OrvexBridge : public Behaviour {
public:
    /// The live facade (null once it is destroyed); set by the first one created.
    static OrvexBridge* instance() { return s_instance.get(); }

    int _networkUse = 0;
    bool _isCallSetNetwork = false;
    /// 0: rate panel, 1: rate panel with a reward, 2: the store's in-app review.
    int TypeRate = 0;

    void Awake() override;

    /// Calls every listener of onCompleted now; never onFailed.
    void ShowRewarded(const Event<>* onCompleted, const Event<>* onFailed = nullptr);
    void ShowRewarded(const std::function<void()>& onCompleted);
    void ShowInterstitial(const Event<>* onClose);
    void RateGame() {}
    void ShareGame() {}
    void LogEvent(const std::string& eventName);
    void ShowReviewInApp();

    static constexpr const char* kReviewRequested = "In-app review requested";

private:
    static inline Ref<OrvexBridge> s_instance;
};

}  // namespace rd
