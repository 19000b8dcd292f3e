#pragma once

#include <memory>
#include <string>

#include "services/review/PendingAnswer.h"

namespace Velmora::Libs {

// What the store hands out for one review prompt, between asking for the flow and launching it.
struct PlayReviewInfo {
    std::string token;
};

// One review manager of the store's in-app review service.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    // Asks for a review flow; the answer's value is the review info's token.
    virtual std::unique_ptr<IPendingAnswer> RequestReviewFlow() = 0;
    // Launches the flow of `info`; done when the store's prompt has ended (or was not shown).
    virtual std::unique_ptr<IPendingAnswer> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

// The store's in-app review service.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual std::unique_ptr<IReviewManager> CreateReviewManager() = 0;
};

}  // namespace Velmora::Libs
