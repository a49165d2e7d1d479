/*
 * Prepares a store review flow at start and launches it on request, each in a coroutine that waits
 * until the store's operation is done. The prepared info is the state they share: the request
 * fills it on success, and the launch passes it on and then drops it.
 */
#include "services/ReviewInApp.h"

#include "platform/core/Log.h"
#include "platform/services/ServicesModule.h"

namespace rd {

void ReviewInApp::Start() {
    _reviewManager = ServicesModule::I().storeReview();
    StartCoroutine(IE_RequestReview());
}

Coroutine ReviewInApp::IE_RequestReview() {
    std::shared_ptr<const StoreReview::Operation> request = _reviewManager->RequestReviewFlow();
    // The wait holds a plain pointer: the local keeps the operation alive across it.
    const StoreReview::Operation* requestOp = request.get();
    co_await WaitUntil([requestOp] { return requestOp->isDone; });
    if (request->error.empty())
        _playReviewInfo = request->result;
    else
        Log::Warning("In-app review not prepared: " + request->error);
}

void ReviewInApp::ShowInAppReview() {
    StartCoroutine(IE_ShowInAppReview());
}

Coroutine ReviewInApp::IE_ShowInAppReview() {
    // A launch may come before Start has fetched the manager, so it is fetched here too; the info
    // is then still null.
    if (!_reviewManager) _reviewManager = ServicesModule::I().storeReview();
    std::shared_ptr<const StoreReview::Operation> launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    const StoreReview::Operation* launchOp = launch.get();
    co_await WaitUntil([launchOp] { return launchOp->isDone; });
    _playReviewInfo.reset();
}

}  // namespace rd
