#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// One product of the event mart: the id of its product record, and its discount while on sale
// (above 0: the product record `id` + "_sale" holds the sale price).
struct EventMartData {
    std::string id;
    float salePercent = 0;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, EventMartData& row);

// The event mart's table (data/Configs/ChristmasEventMartConfig.json) and its index by id: a later
// row with the same id replaces the earlier one in that id's place.
class ChristmasEventMartConfigSO : public molvane::GoogleSheetConfigSO<EventMartData> {
public:
    static constexpr const char* PATH = "Configs/ChristmasEventMartConfig";

    void Init();
    const std::vector<EventMartData>& ChristmasEventMartConfigDic() const {
        return _christmasEventMartConfigDic;
    }

private:
    std::vector<EventMartData> _christmasEventMartConfigDic;
};
