#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/review/IGeolocationService.h"

// Asks the IP-geolocation service for the player's country and tells whether it lies in the
// European Union or the United Kingdom. The last good answer is kept for the rest of the run; a
// failed check (no answer, an HTTP failure, an answer without a text `countryCode`) logs one line
// and keeps it.
class GeoManager : public molvane::SingletonMono<GeoManager> {
public:
    struct GeolocationData {
        std::string countryCode;
    };
    // How long a check waits for the service (real time).
    static constexpr float kWaitLimit = 15.0f;

    std::optional<GeolocationData> data;

    bool WantsUpdate() const override { return false; }
    void SetService(std::shared_ptr<IGeolocationService> service) { service_ = std::move(service); }

    // One check; its result tells whether an answer was stored.
    engine::Task<bool> CheckUserLocationAsync();
    // Whether the stored country is one of the 27 member states or "GB" (exact, case-sensitive);
    // false before any answer.
    bool IsUserInEU() const;

    // The answer's data: nothing unless the text is a JSON object whose `countryCode` is a text.
    static std::optional<GeolocationData> ReadAnswer(const std::string& text);

private:
    static engine::Task<bool> Check(engine::Ref<GeoManager> self,
                                    std::shared_ptr<IGeolocationService> service);

    std::shared_ptr<IGeolocationService> service_;
};
