#pragma once
// The store's in-app review sheet. A review flow is prepared once at start; a launch uses it and
// clears it, so a second launch in the same run passes none and the store reports its own error.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/services/StoreReview.h"

namespace rd {

class ReviewInApp : public Behaviour {
public:
    std::shared_ptr<StoreReview> _reviewManager;
    std::shared_ptr<StoreReview::ReviewInfo> _playReviewInfo;

    void Start() override;
    void ShowInAppReview();
    /// Launches the review flow with what was prepared, waits for it, then clears it.
    Coroutine IE_ShowInAppReview();

private:
    Coroutine IE_RequestReview();
};

}  // namespace rd
