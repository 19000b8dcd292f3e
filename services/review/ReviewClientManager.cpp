/*
 * Runs a store review request as a routine with two waits, first for the flow and then for its
 * launch, and opens the store page when either fails or gets no answer in time. Both public
 * starters run the same routine. A request creates its own review manager and passes it into the
 * routine; without a service it is null and the routine goes straight to the store page.
 */
#include "services/review/ReviewClientManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Velmora::Libs {

void ReviewClientManager::ShowNativeRatingPopup() {
    StartCoroutine(RequestReview());
}

void ReviewClientManager::StartRequestReview() {
    StartCoroutine(RequestReview());
}

engine::Routine ReviewClientManager::RequestReview() {
    std::shared_ptr<IReviewManager> manager = service_ ? service_->CreateReviewManager() : nullptr;
    reviewManager = manager;
    return Request(engine::Ref<ReviewClientManager>(this), std::move(manager));
}

void ReviewClientManager::DirectlyOpen() {
    engine::Application::OpenURL(std::string(STORE_PAGE) + applicationIdentifier);
}

// `answer` is a bare pointer, so the caller must own it until this ends; Request holds it in its
// own frame.
engine::Task<bool> ReviewClientManager::WaitFor(IPendingAnswer* answer) {
    // The limit is set anew per call, so the two waits of one request can take 15 s each, 30 s
    // together.
    const double limit = engine::Time::unscaledTimeAsDouble() + kWaitLimit;
    while (!answer->IsDone() && engine::Time::unscaledTimeAsDouble() < limit) co_await engine::NextFrame();
    co_return answer->IsDone();
}

engine::Routine ReviewClientManager::Request(engine::Ref<ReviewClientManager> self,
                                             std::shared_ptr<IReviewManager> manager) {
    if (!manager) {
        engine::Log::Warning("[ReviewClientManager] no review service; opening the store page");
        if (self) self->DirectlyOpen();
        co_return;
    }
    std::unique_ptr<IPendingAnswer> flow = manager->RequestReviewFlow();
    const bool flowAnswered = co_await WaitFor(flow.get());
    // The manager may be gone after the wait, so `self` is tested before it is touched again.
    if (!self) co_return;
    if (!flowAnswered || !flow->Error().empty()) {
        // Error() may be read only once the answer is done, so a time-out gets a fixed text.
        engine::Log::Warning("[ReviewClientManager] the review flow was refused: " +
                             (flowAnswered ? flow->Error() : std::string("no answer in time")));
        self->DirectlyOpen();
        co_return;
    }
    self->playReviewInfo = PlayReviewInfo{flow->Value()};
    std::unique_ptr<IPendingAnswer> launch = manager->LaunchReviewFlow(*self->playReviewInfo);
    const bool launchEnded = co_await WaitFor(launch.get());
    if (!self) co_return;
    self->playReviewInfo.reset();
    if (!launchEnded || !launch->Error().empty()) {
        engine::Log::Warning("[ReviewClientManager] the review flow failed: " +
                             (launchEnded ? launch->Error() : std::string("no answer in time")));
        self->DirectlyOpen();
    }
}

}  // namespace Velmora::Libs
