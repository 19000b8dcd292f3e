#pragma once

#include <memory>
#include <string>

#include "platform/backend/HttpWorldTimeService.h"
#include "services/review/IGeolocationService.h"

namespace platform {

// The geolocation client over HTTP: a GET of one endpoint ("http://127.0.0.1:8123/api/geo"), on a
// worker thread with a time limit, read on the main thread when polled.
class HttpGeolocationService : public IGeolocationService {
public:
    static constexpr int TIME_LIMIT_SECONDS = 5;
    // The default path of the endpoint on the game backend.
    static constexpr const char* BACKEND_PATH = "/api/geo";

    explicit HttpGeolocationService(const std::string& endpoint, int timeLimitSeconds = TIME_LIMIT_SECONDS);
    std::unique_ptr<Velmora::Libs::IPendingAnswer> Get() override;

    const std::string& Path() const { return path_; }

private:
    std::string endpoint_;
    std::string path_;
    HttpWorldTimeService client_;
};

}  // namespace platform
