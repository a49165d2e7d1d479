#include "services/OrvexBridge.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "services/PromotionManager.h"

namespace rd {

void OrvexBridge::Awake() {
    if (!s_instance) {
        s_instance = this;
        DontDestroyOnLoad(&gameObject());
    }
}

void OrvexBridge::ShowRewarded(const Event<>* onCompleted, const Event<>*) {
    if (onCompleted) onCompleted->Invoke();
}

void OrvexBridge::ShowRewarded(const std::function<void()>& onCompleted) {
    if (onCompleted) onCompleted();
}

void OrvexBridge::ShowInterstitial(const Event<>*) {}

void OrvexBridge::LogEvent(const std::string& eventName) { Trace::Event("analytics", "event", eventName); }

void OrvexBridge::ShowReviewInApp() { Log::Info(kReviewRequested); }

void OrvexBridge::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, float size_x, float size_y,
                                      int position) {
    if (PromotionManager* p = promo.get())
        p->SetupCrossPromotion(clickUrl, imageUrl, {size_x, size_y}, static_cast<CrossPromotionPosition>(position));
}

void OrvexBridge::ShowPromotion() {
    if (PromotionManager* p = promo.get()) p->ShowPromotion();
}

void OrvexBridge::HidePromotion() {
    if (PromotionManager* p = promo.get()) p->HidePromotion();
}

}  // namespace rd
