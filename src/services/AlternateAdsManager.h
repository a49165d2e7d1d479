#pragma once
// Rewarded videos through the second advertising SDK. Its ad events may come from an SDK thread:
// they only set two flags, and the per-frame check does the rest on the main thread. A new load
// follows each close or failed show; there is no timed retry.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace rd {

class RewardedAd;

class AlternateAdsManager : public Behaviour {
public:
    std::string rewardedID;  ///< from the build's service settings
    std::shared_ptr<RewardedAd> rewardedAd;
    std::atomic<bool> rewardClosedFlag{false};
    std::atomic<bool> rewardCompletedFlag{false};
    std::function<void()> rvCompletetd;
    std::function<void()> rvFailed;

    /// Initialises the SDK; once it is ready, loads a video.
    void Init();
    /// Shows the loaded video (true) keeping the two callbacks; with none loaded starts a new
    /// load and returns false, calling neither.
    bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed);
    bool IsRewardedReady() const;
    /// A fresh ad object for rewardedID; the previous one is dropped.
    void LoadRewardedAd();

    void Update() override;
    void OnDestroy() override;
};

}  // namespace rd
