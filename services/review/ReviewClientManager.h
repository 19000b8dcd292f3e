#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/IRateMeActionProvider.h"
#include "services/review/IReviewService.h"

namespace Velmora::Libs {

// Asks the store for its in-app review prompt and opens the game's store page instead when the
// prompt cannot be had; the settings' rate button opens the store page directly. Each request runs
// as a routine on this manager with a review manager of its own; every wait on the store ends after
// `kWaitLimit` s of real time as a failure.
class ReviewClientManager : public molvane::SingletonMono<ReviewClientManager> {
public:
    static constexpr const char* STORE_PAGE = "market://details?id=";
    static constexpr float kWaitLimit = 15.0f;

    // The application identifier (the package name of the build), set by the composition.
    std::string applicationIdentifier;
    std::shared_ptr<IReviewManager> reviewManager;
    std::optional<PlayReviewInfo> playReviewInfo;
    IRateMeActionProvider* Delegate = nullptr;

    bool WantsUpdate() const override { return false; }
    void SetService(std::shared_ptr<IReviewService> service) { service_ = std::move(service); }

    void ShowNativeRatingPopup();
    void StartRequestReview();
    engine::Routine RequestReview();
    // Opens the store page: STORE_PAGE followed by the application identifier.
    void DirectlyOpen();

private:
    static engine::Routine Request(engine::Ref<ReviewClientManager> self,
                                   std::shared_ptr<IReviewManager> manager);
    // Waits until `answer` is done or the limit has passed; whether it is done.
    static engine::Task<bool> WaitFor(IPendingAnswer* answer);

    std::shared_ptr<IReviewService> service_;
};

}  // namespace Velmora::Libs
