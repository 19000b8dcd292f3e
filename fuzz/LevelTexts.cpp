// The two level texts of a level row, read and checked as the game does before it plays a level: the
// input's first line is the grid map, the rest the item text. A level that passes is exported and
// read back.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ShippedItems.h"
#include "gameplay/board/LevelDataParser.h"
#include "gameplay/board/LevelValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::string_view text = fuzzsupport::Text(data, size);
    const size_t cut = text.find('\n');
    LevelRow row;
    row.level = 1;
    row.time = 120;
    row.gridMapString = std::string(text.substr(0, cut));
    row.itemDataString = cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1));

    LevelData level;
    if (!LevelValidator::ValidateRow(row, fuzzsupport::ShippedItems(), &level).empty()) return 0;
    (void)LevelValidator::Validate(level, fuzzsupport::ShippedItems());
    level.ExportData();
    std::vector<GridUnitData> again;
    std::vector<std::string> errors;
    if (LevelDataParser::ParseGridMapString(LevelDataParser::ToSheetText(level.gridMapString), again,
                                            &errors))
        (void)LevelDataParser::ParseItemDataString(LevelDataParser::ToSheetText(level.itemDataString), again,
                                                   &errors);
    return 0;
}
