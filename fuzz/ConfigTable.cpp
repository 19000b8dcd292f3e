// The one reader of authored tables (GoogleSheetConfigSO with ConfigRowReader), over a row with a
// field of every kind a table row has: texts, flags, whole numbers of each width, numbers, lists
// and an enumeration (the shelf kind).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/board/EGridType.h"

namespace {

struct Row {
    std::string id;
    bool enabled = false;
    int32_t count = 0;
    int64_t big = 0;
    uint32_t price = 0;
    uint64_t huge = 0;
    float scale = 1;
    double ratio = 0;
    std::vector<int32_t> values;
    std::vector<std::string> names;
    EGridType kind = EGridType::None;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, Row& row) {
    reader.Field("id", row.id);
    reader.Field("enabled", row.enabled);
    reader.Field("count", row.count);
    reader.Field("big", row.big);
    reader.Field("price", row.price);
    reader.Field("huge", row.huge);
    reader.Field("scale", row.scale);
    reader.Field("ratio", row.ratio);
    reader.Field("values", row.values);
    reader.Field("names", row.names);
    reader.Enum("kind", row.kind);
}

class Table : public molvane::GoogleSheetConfigSO<Row> {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    Table table;
    (void)table.LoadFromText(fuzzsupport::Text(data, size), "Configs/FuzzConfig");
    return 0;
}
