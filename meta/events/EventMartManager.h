#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/events/ChristmasEventMartConfigSO.h"

// The seasonal event's mart: one-time products, each optionally on sale, open until the event's
// end date. It saves nothing: what was sold is the purchases facade's purchased list.
class EventMartManager : public PortSingleton<EventMartManager, IEventMartManager> {
public:
    static constexpr int32_t EVENT_MART_UNLOCK_STAGE = 999999;

    bool WantsUpdate() const override { return false; }

    void Init() override;
    // One row per id, in the order of each id's first table row.
    std::vector<EventMartData> GetChristmasEventMartData() const;
    bool IsUnlockFeature() const;
    // Whole seconds from now (device clock) to the event's end date, negative after it.
    int64_t GetChristmasEventMartTimeLeft() const;

    ChristmasEventMartConfigSO& Config() { return _christmasEventConfig; }

protected:
    void Awake() override;

private:
    ChristmasEventMartConfigSO _christmasEventConfig;
};
