/*
 * Reads and checks the rows of the mart's product table, then builds a list with one entry per id,
 * kept in order of first appearance.
 */
#include "meta/events/ChristmasEventMartConfigSO.h"

#include <algorithm>

#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, EventMartData& row) {
    reader.Required({"id"});
    reader.Field("id", row.id);
    reader.SetLabel(row.id);
    if (reader.Ok() && row.id.empty()) return reader.Fail("id", "a product of the mart needs its id");
    reader.Field("salePercent", row.salePercent);
    // A discount of 0 means no sale and 99.5 still passes, while 100 is refused. The check waits
    // for a clean read, as a failed one leaves no value worth judging.
    if (reader.Ok() && (row.salePercent < 0 || row.salePercent >= 100))
        reader.Fail("salePercent", "a discount lies from 0 up to below 100");
}

void ChristmasEventMartConfigSO::Init() {
    _christmasEventMartConfigDic.clear();
    for (const EventMartData& row : _datas) {
        auto same = std::find_if(_christmasEventMartConfigDic.begin(), _christmasEventMartConfigDic.end(),
                                 [&](const EventMartData& entry) { return entry.id == row.id; });
        if (same != _christmasEventMartConfigDic.end())
            *same = row;
        else
            _christmasEventMartConfigDic.push_back(row);
    }
}
