#include "services/OrvexBridge.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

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

}  // namespace rd
