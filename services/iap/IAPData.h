#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/ports/IAPData.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, IAPData& row);

// The table of every product record, "Configs/IAPConfig". A row whose fields cannot be read is left
// out with one line naming the row and the field; an id given twice keeps its first row.
class IAPConfigSO : public molvane::GoogleSheetConfigSO<IAPData> {
public:
    static constexpr const char* PATH = "Configs/IAPConfig";
    // Loads the table; false when the file is missing or not a table.
    bool LoadTable(std::string_view path = PATH);
    const IAPData* Get(const std::string& id) const;
    // The rows as the catalogue: every row, in table order.
    std::vector<Velmora::Libs::IAPProductSO*> Catalogue();
};
