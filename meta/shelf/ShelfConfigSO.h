#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "foundation/molvane/save/EnumKeyedMap.h"

namespace engine {
class Sprite;
}
namespace molvane {
class ConfigRowReader;
}

// One shelf skin: its price, its picture and, for a skin that is not sold, the note its card shows.
struct ShelfData {
    std::string id;
    int32_t unlockPrice = 0;
    const engine::Sprite* midSprite = nullptr;
    const engine::Sprite* collectionBGSprite = nullptr;
    std::string note;  // a localization key; empty for a skin sold for coins
    std::string midImagePath;
    std::string collectionBGPath;
};

// "id" (required), "unlockPrice" (0 or more), "note", and the pictures' resource paths
// "midImagePath" and "collectionBGPath".
void ReadConfigRow(molvane::ConfigRowReader& reader, ShelfData& row);

// The shelf skins (data/Configs/ShelfConfig.json).
class ShelfConfigSO : public molvane::GoogleSheetConfigSO<ShelfData> {
public:
    static constexpr const char* PATH = "Configs/ShelfConfig";

    // Builds the lookup by id in row order (a repeated id keeps the last row's values). A table
    // without the default skin is refused as a whole (false, logged; the lookup stays empty).
    bool Init();
    // The row of that id, or nothing.
    const ShelfData* GetShelfData(std::string_view id) const { return _shelfConfigDic.Find(id); }
    const molvane::TextKeyedMap<ShelfData>& ShelfConfigDic() const { return _shelfConfigDic; }

private:
    molvane::TextKeyedMap<ShelfData> _shelfConfigDic;
};
