/*
 * Carries one rewarded video from load to result: Init leads to a load, ShowRewarded keeps the
 * callbacks and shows the video, and Update turns the flags into one callback and a new load. The
 * ad handlers write nothing but the two atomic flags.
 */
#include "services/AlternateAdsManager.h"

#include "platform/core/Trace.h"
#include "platform/services/ServicesModule.h"

namespace rd {

void AlternateAdsManager::Init() {
    Trace::Event("ads_init", "manager", "AlternateAdsManager");
    Ref<AlternateAdsManager> self = this;
    ServicesModule::I().alternateAds().Initialize([self] {
        if (AlternateAdsManager* manager = self.get()) manager->LoadRewardedAd();
    });
}

void AlternateAdsManager::LoadRewardedAd() {
    // The old ad's handlers would set the same flags as the new one's, so they are cleared before
    // the object is replaced.
    if (rewardedAd) rewardedAd->ClearHandlers();
    rewardedAd = ServicesModule::I().alternateAds().CreateRewardedAd(rewardedID);
    // SDK thread: flags only. The handlers are cleared before this object goes.
    rewardedAd->SetHandlers([this] { rewardClosedFlag.store(true); },
                            [this] { rewardCompletedFlag.store(true); });
    rewardedAd->LoadAd();
}

bool AlternateAdsManager::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
    // Both flags start clean, so an event left from an earlier video cannot settle this show.
    rewardClosedFlag.store(false);
    rewardCompletedFlag.store(false);
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return true;
    }
    LoadRewardedAd();
    return false;
}

bool AlternateAdsManager::IsRewardedReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AlternateAdsManager::Update() {
    // Closing is the trigger: a reward reported while the video is still open waits here until the
    // close.
    if (!rewardClosedFlag.load()) return;
    bool earned = rewardCompletedFlag.load();
    rewardClosedFlag.store(false);
    if (earned) {
        if (rvCompletetd) rvCompletetd();
    } else if (rvFailed) {
        rvFailed();
    }
    rewardCompletedFlag.store(false);
    LoadRewardedAd();
}

void AlternateAdsManager::OnDestroy() {
    if (rewardedAd) rewardedAd->ClearHandlers();
    rewardedAd.reset();
}

}  // namespace rd
