#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "services/iap/IAPBoosterType.h"
#include "services/iap/IAPProductSO.h"

// What a bundle grants. Boosters keep the order in which they are authored.
struct IAPReward {
    int32_t coin = 0;
    std::vector<std::pair<BoosterType, int32_t>> boosters;
    std::vector<int32_t> skins;
    std::vector<int32_t> shelfs;
    std::vector<int32_t> backgrounds;
};

// A product the game sells for real money, with its bundle and what its card shows.
class IAPData : public Velmora::Libs::IAPProductSO {
public:
    IAPReward reward;
    std::string sprFrameTitle;  // resource paths of the special card's frames and the card's icon
    std::string sprFrameBg;
    std::string sprIcon;
    std::string txtTitle;  // localization key of the title
    bool haveTime = false;
    double time = 0;

    // Reward lines of a card: one for the coins (when above 0) and one per booster entry.
    int countReward() const;
    int countRewardBooster() const;
};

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
