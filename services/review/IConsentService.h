#pragma once

#include <memory>

#include "services/review/PendingAnswer.h"

namespace Velmora::Libs {

// The second ad network's consent service: its privacy-options form and whether the player must be
// offered it.
class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Shows the privacy-options form; done when the player has dismissed it, with the form's error.
    virtual std::unique_ptr<IPendingAnswer> ShowPrivacyOptionsForm() = 0;
    virtual bool PrivacyOptionsRequired() const = 0;
};

}  // namespace Velmora::Libs
