/*
 * Runs a geolocation request as a coroutine and answers the EU question from the stored result.
 * CheckUserLocationAsync starts Check, which waits frame by frame, passes the text through
 * ReadAnswer and writes data only on success. IsUserInEU just reads data, so it doesn't start a
 * check or wait for one.
 */
#include "services/review/GeoManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/tessaro/config/ConfigResources.h"

namespace {

constexpr std::array<std::string_view, 28> kEuCodes{
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

void LogFailure(const std::string& why) {
    engine::Log::Error("Failed to retrieve geolocation data: " + why);
}

}  // namespace

engine::Task<bool> GeoManager::CheckUserLocationAsync() {
    return Check(engine::Ref<GeoManager>(this), service_);
}

// Static, with the manager and the service as parameters: both are held in the coroutine frame, so
// the service stays alive through the wait and no raw this pointer is relied on.
engine::Task<bool> GeoManager::Check(engine::Ref<GeoManager> self,
                                     std::shared_ptr<IGeolocationService> service) {
    if (!service) {
        LogFailure("no geolocation service");
        co_return false;
    }
    std::unique_ptr<Velmora::Libs::IPendingAnswer> answer = service->Get();
    // Unscaled time keeps the limit real while game time is slowed or stopped: a check begun at
    // 100.0 gives up at 115.0.
    const double limit = engine::Time::unscaledTimeAsDouble() + kWaitLimit;
    while (!answer->IsDone() && engine::Time::unscaledTimeAsDouble() < limit) co_await engine::NextFrame();
    // The loop ends on an answer or on the limit, so IsDone is asked again; an answer arriving in
    // the last frame still counts.
    if (!answer->IsDone()) {
        LogFailure("no answer within " + std::to_string(static_cast<int>(kWaitLimit)) + " s");
        co_return false;
    }
    if (!answer->Error().empty()) {
        LogFailure(answer->Error());
        co_return false;
    }
    std::optional<GeolocationData> read = ReadAnswer(answer->Value());
    if (!read) {
        LogFailure("the answer is not a JSON object with a text countryCode");
        co_return false;
    }
    // The manager may have been destroyed during the wait, so it is tested again before the write.
    if (!self) co_return false;
    self->data = std::move(read);
    co_return true;
}

std::optional<GeoManager::GeolocationData> GeoManager::ReadAnswer(const std::string& text) {
    auto json = tessaro::config::ConfigResources::ParseJson(text, "geolocation answer");
    if (!json || !json->is_object()) return std::nullopt;
    auto code = json->find("countryCode");
    if (code == json->end() || !code->is_string()) return std::nullopt;
    return GeolocationData{code->get<std::string>()};
}

bool GeoManager::IsUserInEU() const {
    if (!data) return false;
    return std::find(kEuCodes.begin(), kEuCodes.end(), data->countryCode) != kEuCodes.end();
}
