#pragma once

#include <memory>

#include "services/review/PendingAnswer.h"

// The IP-geolocation service: one GET of its JSON endpoint (a setting of the platform's client),
// sent off the main thread. The answer's value is the body text; its error names an HTTP request
// failure (no connection, a time-out, a status other than 2xx).
class IGeolocationService {
public:
    virtual ~IGeolocationService() = default;
    virtual std::unique_ptr<Velmora::Libs::IPendingAnswer> Get() = 0;
};
