/*
 * Queues review requests and launches and completes them later from Pump. Each caller keeps a
 * read-only pointer to an Operation that the queue shares, and polls its isDone; without calls to
 * Pump nothing ever finishes.
 */
#include "platform/services/StoreReview.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rd {

std::shared_ptr<const StoreReview::Operation> StoreReview::RequestReviewFlow() {
    auto op = std::make_shared<Operation>();
    m_pending.push_back({op, Time::frameCount(), false, nullptr});
    return op;
}

std::shared_ptr<const StoreReview::Operation> StoreReview::LaunchReviewFlow(
    std::shared_ptr<ReviewInfo> info) {
    auto op = std::make_shared<Operation>();
    m_pending.push_back({op, Time::frameCount(), true, std::move(info)});
    return op;
}

void StoreReview::Pump() {
    if (m_pending.empty()) return;
    for (size_t i = 0; i < m_pending.size();) {
        Pending& p = m_pending[i];
        // An operation made in frame 10 is passed over by a Pump in frame 10 and finished by one
        // in frame 11.
        if (p.frame >= Time::frameCount()) {
            ++i;
            continue;
        }
        if (!p.launch) {
            if (m_preparationFails)
                p.op->error = "the store is not available";
            else
                p.op->result = std::make_shared<ReviewInfo>();
        } else if (!p.info) {
            p.op->error = "no review info";
            Log::Warning("In-app review: launch without review info");
        } else {
            ++m_shown;
            Log::Info("In-app review sheet shown");
        }
        p.op->isDone = true;
        // Erasing moves the next entry into slot i, so i stays put. The caller's pointer keeps the
        // Operation alive.
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
    }
}

}  // namespace rd
