// The game's tables that the one table reader reads alone (each with its own row reader): the input
// is read as each of them.
#include "fuzz/FuzzSupport.h"
#include "gameplay/core/LanguageConfig.h"
#include "gameplay/items/ItemMatchConfigSO.h"
#include "gameplay/items/ItemSkinConfigSO.h"
#include "gameplay/level/ComboConfig.h"
#include "meta/collection/CollectionItemSetConfigSO.h"
#include "meta/shelf/ShelfConfigSO.h"
#include "meta/theme/ThemeConfigSO.h"
#include "meta/winstreak/WinStreakConfigSO.h"

namespace {

template <class Table>
void Read(std::string_view text, std::string_view source) {
    Table table;
    (void)table.LoadFromText(text, source);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::string_view text = fuzzsupport::Text(data, size);
    Read<ItemSkinConfigSO>(text, ItemSkinConfigSO::PATH);
    Read<CollectionItemSkinConfigSO>(text, CollectionItemSkinConfigSO::PATH);
    Read<ComboConfig>(text, ComboConfig::PATH);
    Read<LanguageConfig>(text, LanguageConfig::PATH);
    Read<ItemMatchConfigSO>(text, ItemMatchConfigSO::PATH);
    Read<CollectionItemSetConfigSO>(text, CollectionItemSetConfigSO::PATH);
    Read<WinStreakConfigSO>(text, WinStreakConfigSO::PATH);
    Read<ShelfConfigSO>(text, ShelfConfigSO::PATH);
    Read<ThemeConfigSO>(text, ThemeConfigSO::PATH);
    return 0;
}
