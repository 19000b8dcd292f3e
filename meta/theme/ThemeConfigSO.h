#pragma once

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

// One theme: the level background, the home picture, and whether it is a jigsaw theme (four
// pieces come from the win chest) or still coming soon (shown, but no piece is drawn for it).
struct ThemeData {
    std::string id;
    bool isComingSoon = false;
    bool isJigSaw = false;
    std::string content;
    const engine::Sprite* gameSprite = nullptr;
    const engine::Sprite* homeSprite = nullptr;
    std::string gameImagePath;
    std::string homeImagePath;
};

// "id" (required), the flags "isComingSoon" and "isJigSaw", "content", and the pictures' resource
// paths "gameImagePath" and "homeImagePath".
void ReadConfigRow(molvane::ConfigRowReader& reader, ThemeData& row);

// The themes (data/Configs/ThemeConfig.json).
class ThemeConfigSO : public molvane::GoogleSheetConfigSO<ThemeData> {
public:
    static constexpr const char* PATH = "Configs/ThemeConfig";

    // Builds the lookup by id in row order (a repeated id keeps the last row's values). A table
    // without the default theme is refused as a whole (false, logged; the lookup stays empty).
    bool Init();
    const ThemeData* GetThemeData(std::string_view id) const { return _themeConfigDic.Find(id); }
    const molvane::TextKeyedMap<ThemeData>& ThemeConfigDic() const { return _themeConfigDic; }

private:
    molvane::TextKeyedMap<ThemeData> _themeConfigDic;
};
