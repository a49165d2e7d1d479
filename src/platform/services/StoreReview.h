#pragma once
// Stand-in for the store's in-app review service. Requests and launches finish on the frame
// after they are made. A launch with review info "shows" the sheet (a log line; the player's
// answer is never known); a launch without it fails with the service's own error.
#include <memory>
#include <string>
#include <vector>

namespace rd {

class StoreReview {
public:
    /// What a prepared review flow hands to its launch.
    struct ReviewInfo {};
    /// A request in flight; read it once isDone.
    struct Operation {
        bool isDone = false;
        std::string error;  ///< empty when it succeeded
        std::shared_ptr<ReviewInfo> result;
    };

    /// `preparationFails`: every request for a review flow ends in an error.
    explicit StoreReview(bool preparationFails) : m_preparationFails(preparationFails) {}

    std::shared_ptr<const Operation> RequestReviewFlow();
    std::shared_ptr<const Operation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info);

    /// Sheets shown so far.
    int sheetsShown() const { return m_shown; }
    /// Main thread, once a frame.
    void Pump();

private:
    struct Pending {
        std::shared_ptr<Operation> op;
        int frame;
        bool launch;
        std::shared_ptr<ReviewInfo> info;
    };
    bool m_preparationFails;
    int m_shown = 0;
    std::vector<Pending> m_pending;
};

}  // namespace rd
