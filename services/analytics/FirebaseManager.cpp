#include "services/analytics/FirebaseManager.h"

#include <exception>

#include "engine/core/Log.h"

void FirebaseManager::Init() {
    _showLog = false;
    if (check_) return;  // the check runs once a run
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
        if (param.first.empty() || param.second.is_null()) continue;
        kept.push_back(param);
    }
    LogEventBase(eventName, kept);
}

void FirebaseManager::LogEventBase(const std::string& eventName, const AnalyticParams& eventParams) {
    if (!IsInitialized()) return;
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
        if (value.is_number_integer()) {
            out.push_back({name, value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>())
                                                            : value.get<int64_t>()});
        } else if (value.is_number_float()) {
            out.push_back({name, value.get<double>()});
        } else if (value.is_string()) {
            out.push_back({name, value.get<std::string>()});
        } else if (value.is_boolean()) {
            out.push_back({name, std::string(value.get<bool>() ? "True" : "False")});
        }
    }
    return out;
}

void FirebaseManager::SetFirebaseUserID(const std::string& userID) {
    if (IsInitialized()) service_->SetUserId(userID);
}

void FirebaseManager::SetFirebaseUserPropeties(const std::string& userkey, const std::string& uservalue) {
    if (IsInitialized()) service_->SetUserProperty(userkey, uservalue);
}

void FirebaseManager::FetchDataAsync(const std::vector<std::pair<std::string, std::string>>& defaults,
                                     std::function<void(bool)> callback, int64_t MinimumFetchInterval) {
    if (!IsInitialized()) return;
    auto done = std::make_shared<std::function<void(bool)>>(std::move(callback));
    auto fail = [done](const char* what, const std::string& error) {
        engine::Log::Error(std::string(what) + error);
        if (*done) (*done)(false);
    };
    std::shared_ptr<IAnalyticsService> service = service_;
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
