/*
 * Checks that the analytics service is usable, then passes events, user data and config requests
 * on to it. An event goes through name normalising, removal of null values, a name check and
 * Encode before it reaches the service. The check's continuation and the main thread share only
 * the atomics in CheckState; its initialized flag gates the sending methods. Init must therefore
 * run, and the check succeed, before a call has any effect.
 */
#include "services/analytics/FirebaseManager.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace {

// The length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t low = 0;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so the range starts at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, low = 0x10000;
    } else {
        return 0;
    }
    // Must precede the loop, which reads the following bytes without a bounds check of its own.
    if (i + length > text.size()) return 0;
    // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, giving 0x2; the two
    // following bytes add six bits each, for 0x20AC.
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values beyond Unicode's range and UTF-16 surrogates, which the byte
    // patterns alone let through.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Counts characters and not bytes, so 40 two-byte letters pass a limit of 40.
bool IsValidName(const std::string& name, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++characters) {
        const size_t length = SequenceLength(name, i);
        if (length == 0) return false;
        i += length;
    }
    return characters > 0 && characters <= limit;
}

// The name goes through SafeText because it may be the very text that is too long or not UTF-8.
void Refused(const std::string& what, const std::string& name, size_t limit) {
    engine::Log::Warning("[FirebaseManager] " + what + " \"" + FirebaseManager::SafeText(name, limit) +
                         "\" is empty, longer than " + std::to_string(limit) +
                         " characters or not UTF-8; left out");
}

}  // namespace

std::string FirebaseManager::SafeText(const std::string& text, size_t limit) {
    std::string out;
    // A UTF-8 character takes at most four bytes, so this is enough unless replacements make the
    // text grow.
    out.reserve(std::min(text.size(), limit * 4));
    size_t characters = 0;
    for (size_t i = 0; i < text.size() && characters < limit; ++characters) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Steps over one byte only, so a valid character right after a bad byte survives. The
            // replacement counts towards the limit: "a", a bad byte and "b" with limit 2 give "a"
            // and U+FFFD.
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

void FirebaseManager::Init() {
    _showLog = false;
    if (check_) return;  // the check runs once a run
    // Also marks the check as started. Without a service it stays uninitialized, which keeps the
    // sending methods from reaching a null service_.
    check_ = std::make_shared<CheckState>();
    if (!service_) {
        engine::Log::Error("[FirebaseManager] No analytics service; events are not sent");
        return;
    }
    std::shared_ptr<CheckState> state = check_;
    std::shared_ptr<IAnalyticsService> service = service_;
    service_->CheckDependencies([state, service](int status) {
        if (status != IAnalyticsService::kDependencyAvailable) {
            state->failedStatus.store(status, std::memory_order_release);
            return;
        }
        state->app.store(service->DefaultApp(), std::memory_order_relaxed);
        service->ReportUncaughtExceptionsAsFatal(true);
        // Stored last, with release order: a reader that sees true through an acquire load also
        // sees the app stored above.
        state->initialized.store(true, std::memory_order_release);
    });
}

void FirebaseManager::Update() {
    if (!check_) return;
    if (!_app && check_->initialized.load(std::memory_order_acquire))
        _app = check_->app.load(std::memory_order_relaxed);
    if (failureLogged_) return;
    const int failed = check_->failedStatus.load(std::memory_order_acquire);
    if (failed == CheckState::kNoFailure) return;
    // Update runs repeatedly, so this flag limits the error to one line.
    failureLogged_ = true;
    engine::Log::Error("[FirebaseManager] Could not resolve all analytics dependencies: " +
                       std::to_string(failed));
}

void FirebaseManager::LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& analyticEvent) {
    try {
        AnalyticParams params = analyticEvent.Fields();
        for (auto& param : params) param.first = Velmora::Libs::AnalyticEvent::ToCamelCase(param.first);
        LogEventIgnoreNull(analyticEvent.eventName(), params);
    } catch (const std::exception&) {
        // a failing event never reaches its sender
    }
}

void FirebaseManager::LogEventIgnoreNull(const std::string& eventName, const AnalyticParams& eventParams) {
    if (!IsInitialized()) return;
    AnalyticParams kept;
    kept.reserve(eventParams.size());
    for (const auto& param : eventParams) {
        // Unset fields end here; a placement that is null is removed while the event is still
        // sent.
        if (param.first.empty() || param.second.is_null()) continue;
        kept.push_back(param);
    }
    LogEventBase(eventName, kept);
}

void FirebaseManager::LogEventBase(const std::string& eventName, const AnalyticParams& eventParams) {
    if (!IsInitialized()) return;
    if (!IsValidName(eventName, MAX_EVENT_NAME)) return Refused("event", eventName, MAX_EVENT_NAME);
    service_->LogEvent(eventName, Encode(eventParams));
}

void FirebaseManager::LogEvent(const std::string& eventName, const AnalyticParams& paramaters) {
    try {
        LogEventIgnoreNull(eventName, paramaters);
    } catch (const std::exception&) {
    }
}

std::vector<AnalyticsParameter> FirebaseManager::Encode(const AnalyticParams& eventParams) {
    std::vector<AnalyticsParameter> out;
    out.reserve(eventParams.size());
    for (const auto& [name, value] : eventParams) {
        if (!IsValidName(name, MAX_PARAMETER_NAME)) {
            if (!name.empty()) Refused("parameter", name, MAX_PARAMETER_NAME);
            continue;
        }
        // Tested before the integer case, which also accepts unsigned values. 9223372036854775808
        // is one above the int64_t maximum, so it goes out as a double instead of wrapping
        // negative.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            out.push_back({name, static_cast<double>(value.get<uint64_t>())});
        } else if (value.is_number_integer()) {
            out.push_back({name, value.get<int64_t>()});
        } else if (value.is_number_float()) {
            // A NaN or infinity drops its parameter only; the others still go out.
            if (std::isfinite(value.get<double>())) out.push_back({name, value.get<double>()});
        } else if (value.is_string()) {
            out.push_back({name, SafeText(value.get<std::string>(), MAX_TEXT)});
        } else if (value.is_boolean()) {
            out.push_back({name, std::string(value.get<bool>() ? "True" : "False")});
        }
    }
    return out;
}

void FirebaseManager::SetFirebaseUserID(const std::string& userID) {
    if (IsInitialized()) service_->SetUserId(SafeText(userID, MAX_USER_ID));
}

void FirebaseManager::SetFirebaseUserPropeties(const std::string& userkey, const std::string& uservalue) {
    if (!IsInitialized()) return;
    if (!IsValidName(userkey, MAX_USER_PROPERTY_NAME))
        return Refused("user property", userkey, MAX_USER_PROPERTY_NAME);
    service_->SetUserProperty(userkey, SafeText(uservalue, MAX_USER_PROPERTY_VALUE));
}

void FirebaseManager::FetchDataAsync(const std::vector<std::pair<std::string, std::string>>& defaults,
                                     std::function<void(bool)> callback, int64_t MinimumFetchInterval) {
    // Before the check has passed, the callback is not called at all, so a caller can't rely on an
    // answer.
    if (!IsInitialized()) return;
    // Shared because the failure helper and each nested step hold a copy of the same callback.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(callback));
    auto fail = [done](const char* what, const std::string& error) {
        engine::Log::Error(std::string(what) + error);
        if (*done) (*done)(false);
    };
    std::shared_ptr<IAnalyticsService> service = service_;
    // Each step starts from the previous one's continuation, and an empty error text means
    // success. The first error logs, calls back with false and ends the chain; true comes only
    // after activation. The lambdas capture by value, as they may run after this method has
    // returned.
    service->SetConfigDefaults(defaults, [=](const std::string& e1) {
        if (!e1.empty()) return fail("Error setting defaults: ", e1);
        service->SetConfigSettings(0, MinimumFetchInterval, [=](const std::string& e2) {
            if (!e2.empty()) return fail("Error setting config settings: ", e2);
            service->FetchConfig(0, [=](const std::string& e3) {
                if (!e3.empty()) return fail("Error fetching config values: ", e3);
                service->ActivateConfig([=](const std::string& e4) {
                    if (!e4.empty()) return fail("Error activating config values: ", e4);
                    if (*done) (*done)(true);
                });
            });
        });
    });
}
