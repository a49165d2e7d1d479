#pragma once
// A rewarded ad of the second advertising SDK: made for one ad-unit id, loaded once, shown once.
// Its closed and reward-earned handlers are called on an SDK thread, never the main one.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace rd {

class AlternateAdSdk;

class RewardedAd {
public:
    RewardedAd(AlternateAdSdk& sdk, std::string unitId);

    /// Set before loading; called on an SDK thread.
    void SetHandlers(std::function<void()> onAdClosed, std::function<void()> onUserEarnedReward);
    /// Drops both handlers; once this returns neither runs again.
    void ClearHandlers();

    /// Main thread. Requests an ad (the request carries nothing here).
    void LoadAd();
    bool IsLoaded() const { return m_state == State::Loaded; }
    /// Main thread. Shows the loaded ad; false when none is loaded.
    bool Show();

    const std::string& unitId() const { return m_unitId; }

private:
    friend class AlternateAdSdk;
    enum class State { New, Loading, Loaded, Failed, Showing, Closed };
    /// Called by the SDK thread that delivers the end of the video.
    void DeliverClose(bool earned);

    AlternateAdSdk* m_sdk;  ///< the SDK outlives what it makes
    std::string m_unitId;
    State m_state = State::New;  ///< main thread only
    double m_due = 0;
    std::mutex m_mutex;  ///< guards the handlers
    std::function<void()> m_onAdClosed, m_onUserEarnedReward;
};

}  // namespace rd
