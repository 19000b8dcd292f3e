/*
 * Checks the in-app product table and the shop table built on it, first with the data shipped in
 * the source tree and then with small JSON texts written in the tests. The product table has to be
 * loaded first, because the shop table looks up its ids in it and its bundle lists point to
 * product records. Tests on shipped data move the engine's data root for their duration. Log lines
 * are captured too, so a test can tell a clean load from one that left something out.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/core/Define.h"
#include "services/iap/IAPData.h"
#include "services/iap/ShopConfig.h"

namespace {

// Reads the authored data of the source tree while it lives.
struct ShippedData {
    // The old root is read in the initialiser, before the body replaces it. In any other order the
    // destructor would restore the test's own path and leak it into later tests.
    ShippedData() : previous(engine::Resources::DataRoot()) {
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
    }
    ~ShippedData() { engine::Resources::SetDataRoot(previous); }
    std::filesystem::path previous;
};

TEST(ProductRecords, TheShippedTableHoldsEveryProductIdOnce) {
    // The capture opens before the load, so a complaint about a shipped row fails the test even
    // when LoadTable returns true.
    engine::LogCapture log;
    ShippedData data;
    IAPConfigSO table;
    ASSERT_TRUE(table.LoadTable());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(table.Refusals().empty());
    for (const char* id :
         {Define::IapID::REMOVE_ADS, Define::IapID::VIP_MEMBER, Define::IapID::PIGGYBANK,
          Define::IapID::STARTER_PACK, Define::IapID::STARTER_PACK_NO_DISCOUNT, Define::IapID::XMAS_PASS,
          Define::IapID::SANTA_PASS, Define::IapID::SANTA_PASS_TWO}) {
        SCOPED_TRACE(id);
        const IAPData* product = table.Get(id);
        ASSERT_NE(product, nullptr);
        EXPECT_FALSE(product->androidProductId.empty());
        EXPECT_FALSE(product->iosProductId.empty());
        EXPECT_GT(product->defaultPrice, 0);
    }
    // Android and iOS ids go into one set, so the test fails for two products sharing an id on one
    // platform and also for an id reused across the two platforms.
    std::set<std::string> storeIds;
    for (const IAPData& product : table.Datas()) {
        EXPECT_TRUE(storeIds.insert(product.androidProductId).second) << product.id;
        EXPECT_TRUE(storeIds.insert(product.iosProductId).second) << product.id;
    }
    EXPECT_EQ(table.Get("removeads")->productType, Velmora::Libs::ProductType::NonConsumable);
}

TEST(ProductRecords, CardLinesCountCoinsAndBoostersOnly) {
    struct Case {
        const char* name;
        IAPReward reward;
        int lines;
        int boosters;
    };
    // A line stands for a kind of reward, not an amount. In the first case 100 coins give one
    // line, and Freeze x2 and Strike x1 give one each, so there are 3 lines, 2 of them boosters.
    // Zero coins give no line.
    const std::vector<Case> cases{
        {"coins and two boosters",
         {100, {{BoosterType::Freeze, 2}, {BoosterType::Strike, 1}}, {}, {}, {}},
         3,
         2},
        {"only skins, shelves and backgrounds", {0, {}, {4}, {2}, {3}}, 0, 0},
        {"no coins", {0, {{BoosterType::Key, 1}}, {}, {}, {}}, 1, 1},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IAPData product;
        product.reward = c.reward;
        EXPECT_EQ(product.countReward(), c.lines);
        EXPECT_EQ(product.countRewardBooster(), c.boosters);
    }
}

TEST(ProductRecords, ABundleReadsInItsAuthoredOrder) {
    IAPConfigSO table;
    // Strike is written before Freeze on purpose: a parser that sorted object keys would hand back
    // Freeze first, and the comparison of the ordered pairs below would fail.
    ASSERT_TRUE(table.LoadFromText(R"([{"id": "p", "productType": "Consumable", "defaultPrice": 1.5,
        "reward": {"coin": 100, "boosters": {"Strike": 2, "Freeze": 1}, "skins": [7], "shelfs": [2], "backgrounds": [3]}}])",
                                   "Configs/IAPConfig"));
    ASSERT_EQ(table.Datas().size(), 1u);
    const IAPReward& reward = table.Datas()[0].reward;
    EXPECT_EQ(reward.coin, 100);
    EXPECT_EQ(reward.boosters, (std::vector<std::pair<BoosterType, int32_t>>{{BoosterType::Strike, 2},
                                                                             {BoosterType::Freeze, 1}}));
    EXPECT_EQ(reward.skins, std::vector<int32_t>{7});
    EXPECT_EQ(reward.shelfs, std::vector<int32_t>{2});
    EXPECT_EQ(reward.backgrounds, std::vector<int32_t>{3});
}

// A bad row is left out with one line naming the table, the row and the field; the others load.
TEST(ProductRecords, BadRowsAreLeftOutWithTheirField) {
    struct Case {
        const char* row;
        const char* field;
    };
    // A fault inside the reward drops the whole row, not just the reward. The rows with only an id
    // and one other field show that the remaining fields may be absent.
    const std::vector<Case> cases{
        {R"({"id": "x", "productType": "Gadget"})", "productType"},
        {R"({"id": ""})", "id"},
        {R"({"id": "x", "defaultPrice": -1})", "defaultPrice"},
        {R"({"id": "x", "reward": {"coin": -5}})", "reward.coin"},
        {R"({"id": "x", "reward": {"boosters": {"Jetpack": 1}}})", "reward.boosters"},
        {R"({"id": "x", "reward": {"boosters": {"Freeze": "many"}}})", "reward.boosters"},
        {R"({"id": "x", "reward": {"skins": ["red"]}})", "reward.skins"},
        {R"({"id": "x", "reward": [1, 2]})", "reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::LogCapture log;
        IAPConfigSO table;
        // The load still succeeds with a bad row in front. The good row comes second, so it also
        // proves that reading goes on after the refusal.
        ASSERT_TRUE(
            table.LoadFromText(std::string("[") + c.row + R"(, {"id": "good"}])", "Configs/IAPConfig"));
        ASSERT_EQ(table.Datas().size(), 1u);
        EXPECT_EQ(table.Datas()[0].id, "good");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("Configs/IAPConfig"), std::string::npos) << log.Lines()[0].text;
        // The field is searched for with its quotes, so a message about "reward.coin" cannot pass
        // for one about "reward".
        EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + c.field + "\""), std::string::npos)
            << log.Lines()[0].text;
    }
}

}  // namespace

namespace {

TEST(ShopConfigTable, TheShippedShopNamesOnlyProductRecords) {
    ShippedData data;
    IAPConfigSO products;
    ASSERT_TRUE(products.LoadTable());
    // This capture starts after the products are loaded, so only lines from the shop table count
    // here.
    engine::LogCapture log;
    ShopConfig shop;
    ASSERT_TRUE(shop.Load(products));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(shop.noAdsBundles.size(), 1u);
    EXPECT_EQ(shop.noAdsBundles[0]->id, "removeads");
    EXPECT_FALSE(shop.currencyBundles.empty());
    EXPECT_GT(shop.freeRewardConfig.viewsPerDay, 0);
}

TEST(ShopConfigTable, AnUnknownIdIsNamedAndLeftOut) {
    IAPConfigSO products;
    products.SetDatas({});
    ASSERT_TRUE(products.LoadFromText(R"([{"id": "coinpack1"}, {"id": "removeads"}])", "Configs/IAPConfig"));
    engine::LogCapture log;
    ShopConfig shop;
    // Three faults give three lines: the unknown id coinpack9, the number 7 where an id belongs,
    // and the negative viewsPerDay. Each costs only its own entry: coinpack1 stays, viewsPerDay
    // reads as 10 and amountPerView still takes its 50.
    ASSERT_TRUE(shop.LoadFromText(
        R"({"currencyBundles": ["coinpack1", "coinpack9", 7], "noAdsBundles": ["removeads"],
            "freeRewardConfig": {"viewsPerDay": -1, "amountPerView": 50}})",
        "Configs/ShopConfig", products));
    ASSERT_EQ(shop.currencyBundles.size(), 1u);
    EXPECT_EQ(shop.currencyBundles[0]->id, "coinpack1");
    EXPECT_EQ(shop.noAdsBundles.size(), 1u);
    EXPECT_EQ(shop.freeRewardConfig.viewsPerDay, 10);
    EXPECT_EQ(shop.freeRewardConfig.amountPerView, 50);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("coinpack9"));
    EXPECT_TRUE(log.Contains("viewsPerDay"));
}

// A shop table nested deeper than any table is refused before anything walks it: an empty shop
// and one line.
TEST(ShopConfigTable, ATableNestedTooDeepIsRefused) {
    IAPConfigSO products;
    products.SetDatas({});
    ASSERT_TRUE(products.LoadFromText(R"([{"id": "coinpack1"}])", "Configs/IAPConfig"));
    engine::LogCapture log;
    ShopConfig shop;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The valid coinpack1 stands before the deep value, so the empty bundle list shows that
    // nothing read ahead of the refusal is kept. The brackets go 100000 levels down, far past the
    // limit of 16.
    EXPECT_FALSE(shop.LoadFromText(R"({"currencyBundles": ["coinpack1", )" + deep + "]}",
                                   "Configs/ShopConfig", products));
    EXPECT_TRUE(shop.currencyBundles.empty());
    EXPECT_TRUE(log.Contains("Configs/ShopConfig: not valid JSON (nested deeper than 16 levels"));
}

}  // namespace
