/*
 * Passes load and show requests to the SDK, each accepted in a single state, and holds the
 * handlers for the end of the video.
 */
#include "platform/services/RewardedAd.h"

#include "platform/services/AlternateAdSdk.h"

namespace rd {

RewardedAd::RewardedAd(AlternateAdSdk& sdk, std::string unitId) : m_sdk(&sdk), m_unitId(std::move(unitId)) {}

void RewardedAd::SetHandlers(std::function<void()> onAdClosed, std::function<void()> onUserEarnedReward) {
    std::lock_guard lock(m_mutex);
    m_onAdClosed = std::move(onAdClosed);
    m_onUserEarnedReward = std::move(onUserEarnedReward);
}

void RewardedAd::ClearHandlers() {
    SetHandlers({}, {});
}

void RewardedAd::LoadAd() {
    if (m_state != State::New) return;
    m_sdk->StartLoad(*this);
}

bool RewardedAd::Show() {
    if (m_state != State::Loaded) return false;
    m_sdk->StartShow(*this);
    return true;
}

void RewardedAd::DeliverClose(bool earned) {
    // Held while the handlers run, which makes ClearHandlers wait for a call in progress. Handlers
    // must therefore not set or clear handlers on this ad, as the mutex is not recursive.
    std::lock_guard lock(m_mutex);
    if (earned && m_onUserEarnedReward) m_onUserEarnedReward();
    if (m_onAdClosed) m_onAdClosed();
}

}  // namespace rd
