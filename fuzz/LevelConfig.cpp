// The level table reader (data/Configs/LevelConfig.json) with its row checks, over the shipped item
// table, and the lookups and copy the level runner makes.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ShippedItems.h"
#include "gameplay/board/LevelConfigSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const ItemConfigSO& items = fuzzsupport::ShippedItems();
    LevelConfigSO levels;
    if (!levels.LoadFromText(fuzzsupport::Text(data, size), "Configs/LevelConfig", items)) return 0;
    for (const LevelData& row : levels.Datas()) (void)levels.GetLevelData(row.level);
    (void)levels.DeepCopy();
    return 0;
}
