#pragma once

#include <memory>
#include <string>

// The world-time service the start-up asks for the current time. The platform's client sends the
// request off the main thread; the start-up polls it on the main thread once a frame.

// One request in flight. Dropping it abandons the request: an answer that comes later is lost.
class IWorldTimeRequest {
public:
    virtual ~IWorldTimeRequest() = default;
    // Whether the answer (or the failure) has arrived.
    virtual bool IsDone() const = 0;
    // Whether the service answered with success; only once done.
    virtual bool Succeeded() const = 0;
    // The answer's body text; only once done and succeeded.
    virtual std::string Text() const = 0;
    // Why the request failed; only once done and failed.
    virtual std::string Error() const = 0;
};

class IWorldTimeService {
public:
    virtual ~IWorldTimeService() = default;
    // Sends an HTTP GET of `path` to the world-time host.
    virtual std::unique_ptr<IWorldTimeRequest> Get(const std::string& path) = 0;
};
