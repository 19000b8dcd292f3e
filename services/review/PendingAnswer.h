#pragma once

#include <string>

namespace Velmora::Libs {

// The answer of an outside service that arrives later; polled once a frame on the main thread.
class IPendingAnswer {
public:
    virtual ~IPendingAnswer() = default;
    // Whether the answer (or the failure) has arrived.
    virtual bool IsDone() const = 0;
    // Empty on success; the failure's message otherwise. Only once done.
    virtual std::string Error() const = 0;
    // What the service answered (a text of the service's own form). Only once done and succeeded.
    virtual std::string Value() const = 0;
};

}  // namespace Velmora::Libs
