#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/DeviceClock.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/ports/Port.h"
#include "meta/reddot/RedDotManager.h"
#include "tests/gameplay/LevelFlowFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace metatest {

// The headless screen of the popups of the daily features: the device clock set to `now` (the
// game clock follows it), the analytics events recorded, and no red dot left over from another test.
class PopupScene : public screentest::ScreenScene {
protected:
    explicit PopupScene(engine::DateTime now) {
        RedDotManager::Clear();
        clock->SetLocalNow(now);
        engine::DeviceClock::Set(clock);
        molvane::TimeUtils::UseDeviceTimeNow();
        WirePort<IFirebaseManager>(&analytics);
    }
    ~PopupScene() override {
        UnwirePort<IFirebaseManager>(&analytics);
        engine::DeviceClock::Reset();
        RedDotManager::Clear();
    }

    // Opens the popup through its own entry point and lets its opening animation run.
    template <class T>
    T* Open() {
        T* view = T::Open();
        StepSeconds(0.4f);
        return view;
    }
    // The open view of that id, or null.
    template <class T>
    T* Shown(const char* id) const {
        molvane::BaseUIView* view = nullptr;
        ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }

    // The sources of the coins earned since the scene began, in order.
    std::vector<std::string> EarnedSources() const {
        std::vector<std::string> sources;
        for (const auto& event : analytics.Named("earn_virtual_currency"))
            sources.push_back(event["source"].get<std::string>());
        return sources;
    }

    flowtest::FakeAnalytics analytics;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
};

}  // namespace metatest
