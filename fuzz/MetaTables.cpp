// The meta features' tables, the product table and the shop table: the input is read as each of
// them, with its own row reader and checks. The shop table names products of the shipped product
// table, so its ids resolve as in the game.
#include "foundation/tessaro/config/ConfigResources.h"
#include "fuzz/FuzzSupport.h"
#include "meta/dailybonus/DailyBonusConfigSO.h"
#include "meta/events/ChristmasEventMartConfigSO.h"
#include "meta/events/DuckRaceBotConfigSO.h"
#include "meta/events/DuckRaceRewardConfigSO.h"
#include "meta/events/RewardChristmasConfigSO.h"
#include "meta/leaderboard/LeaderboardConfigSO.h"
#include "meta/piggybank/PiggyBankConfigSO.h"
#include "meta/spinwheel/SpinWheelConfig.h"
#include "services/iap/IAPData.h"
#include "services/iap/ShopConfig.h"

namespace {

template <class Table>
void Read(std::string_view text, std::string_view source) {
    Table table;
    (void)table.LoadFromText(text, source);
}

const IAPConfigSO& ShippedProducts() {
    static const IAPConfigSO* products = [] {
        auto* table = new IAPConfigSO();  // kept until the program ends
        (void)table->LoadTable();
        return table;
    }();
    return *products;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::string_view text = fuzzsupport::Text(data, size);
    ShopConfig shop;
    (void)shop.LoadFromText(text, ShopConfig::PATH, ShippedProducts());
    Read<IAPConfigSO>(text, IAPConfigSO::PATH);
    Read<DailyBonusConfigSO>(text, DailyBonusConfigSO::PATH);
    Read<ChristmasEventMartConfigSO>(text, ChristmasEventMartConfigSO::PATH);
    Read<DuckRaceRewardConfigSO>(text, DuckRaceRewardConfigSO::PATH);
    Read<RewardChristmasConfigSO>(text, RewardChristmasConfigSO::PATH);
    Read<LeaderboardConfigSO>(text, LeaderboardConfigSO::PATH);
    Read<PiggyBankConfigSO>(text, PiggyBankConfigSO::PATH);
    DuckRaceBotConfigSO bots;
    (void)bots.LoadTableFromText(text, DuckRaceBotConfigSO::PATH);
    // The wheel reads two files: the input as the slots with the shipped settings, and the other way.
    static const std::string slots =
        tessaro::config::ConfigResources::LoadText(SpinWheelConfigSO::PATH).value_or("[]");
    static const std::string settings = R"({"spinThreshold":5,"dailyAdSpinLimit":5})";
    (void)SpinWheelConfigSO::Read(text, settings);
    (void)SpinWheelConfigSO::Read(slots, text);
    return 0;
}
