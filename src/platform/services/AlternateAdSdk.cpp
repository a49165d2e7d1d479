/*
 * Plays the part of an ad SDK by giving each step a due time on the unscaled clock and letting
 * Pump carry it out. Initialize and StartLoad or StartShow only record a state and a due time, so
 * nothing advances unless Pump is called. Ads are held weakly: one that its owner has released is
 * skipped and later forgotten.
 */
#include "platform/services/AlternateAdSdk.h"

#include <algorithm>
#include <thread>

#include "platform/core/Time.h"

namespace rd {

AlternateAdSdk::AlternateAdSdk(AdSdkSettings settings) : m_settings(std::move(settings)) {}

void AlternateAdSdk::Initialize(std::function<void()> onComplete) {
    if (m_initializing || m_initialized) return;
    m_initializing = true;
    m_onInitialized = std::move(onComplete);
    m_initDue = Time::unscaledTimeAsDouble() + m_settings.initSeconds;
}

std::shared_ptr<RewardedAd> AlternateAdSdk::CreateRewardedAd(const std::string& unitId) {
    auto ad = std::make_shared<RewardedAd>(*this, unitId);
    // Forget ads nobody holds any more.
    m_ads.erase(std::remove_if(m_ads.begin(), m_ads.end(), [](const auto& w) { return w.expired(); }),
                m_ads.end());
    m_ads.push_back(ad);
    return ad;
}

void AlternateAdSdk::StartLoad(RewardedAd& ad) {
    // Numbers loads from 0 to match the failure schedule, and loads past its end do not fail by
    // schedule. A load asked for before initialisation fails too, yet still uses up its number.
    size_t n = size_t(m_loads++);
    bool fails = !m_initialized || ad.m_unitId.empty() ||
                 (n < m_settings.loadFailures.size() && m_settings.loadFailures[n]);
    ad.m_state = fails ? RewardedAd::State::Failed : RewardedAd::State::Loading;
    ad.m_due = Time::unscaledTimeAsDouble() + m_settings.loadSeconds;
}

void AlternateAdSdk::StartShow(RewardedAd& ad) {
    ad.m_state = RewardedAd::State::Showing;
    ad.m_due = Time::unscaledTimeAsDouble() + m_settings.videoSeconds;
}

void AlternateAdSdk::Pump() {
    double now = Time::unscaledTimeAsDouble();
    if (m_initializing && now >= m_initDue) {
        m_initializing = false;
        m_initialized = true;
        // The flags are set first, so the callback already sees the SDK as initialised and can
        // start loads.
        if (auto done = std::move(m_onInitialized)) done();
    }
    for (size_t i = 0; i < m_ads.size(); ++i) {
        std::shared_ptr<RewardedAd> ad = m_ads[i].lock();
        if (!ad || now < ad->m_due) continue;
        if (ad->m_state == RewardedAd::State::Loading) {
            ad->m_state = RewardedAd::State::Loaded;
        } else if (ad->m_state == RewardedAd::State::Showing) {
            // Set before the thread starts, so code running there sees the new state. Pump then
            // joins the thread, so a close handler that waits for the main thread would hang both.
            ad->m_state = RewardedAd::State::Closed;
            bool earned = !m_settings.closeVideoEarly;
            // The SDK reports the end of the video from a thread of its own.
            std::thread([ad, earned] { ad->DeliverClose(earned); }).join();
        }
    }
}

}  // namespace rd
