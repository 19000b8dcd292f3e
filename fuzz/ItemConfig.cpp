// The item table reader (data/Configs/ItemConfig.json) and its lookups.
#include "fuzz/FuzzSupport.h"
#include "gameplay/core/ItemConfigSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    ItemConfigSO items;
    if (!items.LoadFromText(fuzzsupport::Text(data, size), "Configs/ItemConfig")) return 0;
    for (const std::string& id : items.ItemIds()) (void)items.GetItemData(id);
    return 0;
}
