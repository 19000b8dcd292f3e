/*
 * Fetches the geolocation text through the HTTP client shared with the world time service. The
 * endpoint is split once, on construction, into a host for the client and a path for Get. Get
 * hands back a pending answer in either case, so a caller polls a refused endpoint just as it
 * polls a running request.
 */
#include "platform/review/HttpGeolocationService.h"

namespace platform {

namespace {

// The host part ("http://host:port") and the path ("/api/geo", "/" when none) of an address.
std::pair<std::string, std::string> SplitEndpoint(const std::string& endpoint) {
    const size_t scheme = endpoint.find("://");
    const size_t slash = endpoint.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos) return {endpoint, "/"};
    return {endpoint.substr(0, slash), endpoint.substr(slash)};
}

// Presents the client's request as a pending answer and owns it. Both texts depend on Succeeded,
// so at least one of Error and Value is empty.
class GeolocationAnswer : public Velmora::Libs::IPendingAnswer {
public:
    explicit GeolocationAnswer(std::unique_ptr<IWorldTimeRequest> request) : request_(std::move(request)) {}
    bool IsDone() const override { return request_->IsDone(); }
    std::string Error() const override { return request_->Succeeded() ? std::string() : request_->Error(); }
    std::string Value() const override { return request_->Succeeded() ? request_->Text() : std::string(); }

private:
    std::unique_ptr<IWorldTimeRequest> request_;
};

// The answer to a request that could not be sent.
class RefusedAnswer : public Velmora::Libs::IPendingAnswer {
public:
    explicit RefusedAnswer(std::string error) : error_(std::move(error)) {}
    bool IsDone() const override { return true; }
    std::string Error() const override { return error_; }
    std::string Value() const override { return {}; }

private:
    std::string error_;
};

}  // namespace

HttpGeolocationService::HttpGeolocationService(const std::string& endpoint, int timeLimitSeconds)
    : endpoint_(endpoint),
      path_(SplitEndpoint(endpoint).second),
      client_(SplitEndpoint(endpoint).first, timeLimitSeconds) {}

std::unique_ptr<Velmora::Libs::IPendingAnswer> HttpGeolocationService::Get() {
    // rfind with position 0 tests the prefix only. The test is case-sensitive and comes before the
    // client is used.
    if (endpoint_.rfind("http://", 0) != 0 && endpoint_.rfind("https://", 0) != 0)
        return std::make_unique<RefusedAnswer>("the geolocation endpoint \"" + endpoint_ +
                                               "\" is not an address");
    return std::make_unique<GeolocationAnswer>(client_.Get(path_));
}

}  // namespace platform
