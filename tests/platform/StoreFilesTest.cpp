#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace storetest;

namespace {

// Reads the authored data of the source tree while it lives.
struct ShippedData {
    ShippedData() : previous(engine::Resources::DataRoot()) {
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
    }
    ~ShippedData() { engine::Resources::SetDataRoot(previous); }
    std::filesystem::path previous;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A ledger from an earlier run: remove-ads bought and granted, a coin pack paid for and not yet
// granted (the game stopped in between).
const std::string kLedger = R"({"nextTransaction": 3, "transactions": [
 {"transactionId": "LOCAL.1.a", "productId": "removeads", "storeProductId": "test.removeads", "kind": "NonConsumable", "state": "completed"},
 {"transactionId": "LOCAL.2.b", "productId": "coinpack1", "storeProductId": "test.coinpack1", "kind": "Consumable", "state": "pending"}
]})";

// Collects the warnings and errors logged while it lives.
struct LogLines {
    LogLines() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info && line.find("no cloud registry") == std::string_view::npos)
                lines.emplace_back(line);
        });
    }
    ~LogLines() { engine::Log::SetSink(previous); }
    std::vector<std::string> lines;
    engine::Log::Sink previous;
};

std::filesystem::path LedgerPath(const savetest::TempFolder& folder) {
    return folder.path() / "store" / platform::StoreLedger::FILE_NAME;
}
std::filesystem::path BackupPath(const savetest::TempFolder& folder) {
    return folder.path() / "store" / (std::string("_") + platform::StoreLedger::FILE_NAME);
}

TEST(StoreFiles, APendingTransactionIsDeliveredOnceAtTheNextStart) {
    savetest::TempFolder folder;
    WriteFile(LedgerPath(folder), kLedger);
    {
        StoreGame game(folder.path());
        EXPECT_EQ(game.wallet.Coins(), 1000);
        EXPECT_EQ(game.Transactions(false), 0u);
        EXPECT_EQ(game.Transactions(true), 2u);
    }
    StoreGame again(folder.path());
    EXPECT_EQ(again.wallet.Coins(), 1000);
}

// A catalogue that cannot be read is reported in one line; the store sells nothing this run and
// the transactions of the ledger stay as they were, to be delivered once it is mended.
TEST(StoreFiles, ABadCatalogueIsReportedOnceAndCostsNoPurchase) {
    std::string unknownKind = kCatalogue;
    unknownKind.replace(unknownKind.find("NonConsumable"), 13, "Gadget");
    struct Case {
        const char* name;
        std::string catalogue;
    };
    const std::vector<Case> cases{
        {"cut short", std::string(kCatalogue).substr(0, std::string(kCatalogue).size() / 2)},
        {"not JSON", "price list: coinpack1 0.99"},
        {"unknown kind", unknownKind},
        {"no products", R"({"items": []})"},
        {"nested too deep", R"({"products":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savetest::TempFolder folder;
        WriteFile(LedgerPath(folder), kLedger);
        {
            LogLines log;
            StoreGame game(folder.path(), c.catalogue);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("test catalogue"), std::string::npos) << log.lines[0];
            game.Buy("coinpack1");
            EXPECT_EQ(game.lastResult, std::optional<bool>(false));
            EXPECT_EQ(game.wallet.Coins(), 0);
            EXPECT_EQ(game.iap->GetIAPProductSO("coinpack1")->PriceString(), "0.99$");
        }
        EXPECT_EQ(ReadFile(LedgerPath(folder)), kLedger);
        StoreGame mended(folder.path());
        EXPECT_EQ(mended.wallet.Coins(), 1000);
        EXPECT_EQ(mended.Transactions(false), 0u);
    }
}

// A ledger that cannot be read is reported in one line and kept aside; the backup's transactions
// are used, so a completed purchase is still restored and a pending one still delivered.
TEST(StoreFiles, ABadLedgerIsReportedOnceKeptAsideAndTheBackupServes) {
    struct Case {
        const char* name;
        std::string main;
    };
    const std::vector<Case> cases{
        {"cut short", kLedger.substr(0, kLedger.size() - 40)},
        {"not JSON", "\x01\x02garbage"},
        {"no list", R"({"nextTransaction": 9})"},
        {"nested too deep", R"({"transactions":[{"id":)" + std::string(100000, '{') + "}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savetest::TempFolder folder;
        WriteFile(BackupPath(folder), kLedger);
        WriteFile(LedgerPath(folder), c.main);
        LogLines log;
        StoreGame game(folder.path());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(platform::StoreLedger::FILE_NAME), std::string::npos) << log.lines[0];
        EXPECT_EQ(game.wallet.Coins(), 1000);
        std::filesystem::path aside = LedgerPath(folder);
        aside += ".unreadable";
        EXPECT_EQ(ReadFile(aside), c.main);
        std::optional<bool> restored;
        game.iap->RestorePurchases([&](bool ok) { restored = ok; });
        EXPECT_EQ(restored, std::optional<bool>(true));
        EXPECT_TRUE(game.iap->IsAlreadyPurchased("removeads"));
        EXPECT_TRUE(game.effects.adsRemoved);
    }
}

// Transactions the store cannot deliver (a product it no longer sells, an entry it cannot read)
// are reported in one line and kept in the ledger through later writes.
TEST(StoreFiles, TransactionsOfUnknownProductsAreReportedAndKept) {
    struct Case {
        const char* name;
        std::string entry;
    };
    const std::vector<Case> cases{
        {"product not sold",
         R"({"transactionId": "LOCAL.3.c", "productId": "gone", "storeProductId": "test.gone", "kind": "Consumable", "state": "pending"})"},
        {"entry unreadable",
         R"({"transactionId": "LOCAL.3.c", "productId": "coinpack1", "storeProductId": "test.coinpack1", "kind": "Gadget", "state": "pending"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savetest::TempFolder folder;
        std::string ledger = kLedger;
        ledger.insert(ledger.rfind(']'), ",\n " + c.entry + "\n");
        WriteFile(LedgerPath(folder), ledger);
        {
            LogLines log;
            StoreGame game(folder.path());
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(game.wallet.Coins(), 1000);  // the readable pending one is delivered
            game.Buy("starterpack");
            EXPECT_EQ(game.lastResult, std::optional<bool>(true));
        }
        const std::string written = ReadFile(LedgerPath(folder));
        EXPECT_NE(written.find("LOCAL.3.c"), std::string::npos);
        StoreGame again(folder.path());
        EXPECT_EQ(again.wallet.Coins(), 1500);
    }
}

TEST(StoreFiles, ADeclinedPaymentTakesNothingAndRestoreBringsBackWhatIsOwned) {
    savetest::TempFolder folder;
    auto prompt = std::make_shared<platform::ScriptedPurchasePrompt>(true);
    prompt->Push(false);
    StoreGame game(folder.path(), kCatalogue, prompt);
    game.Buy("removeads");
    EXPECT_EQ(game.lastResult, std::optional<bool>(false));
    EXPECT_TRUE(game.store->Ledger().Entries().empty());
    game.Buy("removeads");
    EXPECT_EQ(game.lastResult, std::optional<bool>(true));
    ASSERT_EQ(prompt->asked.size(), 2u);
    EXPECT_EQ(prompt->asked[1].productId, "removeads");
    EXPECT_EQ(prompt->asked[1].price, "US$ 2.99");
    EXPECT_EQ(game.Transactions(true), 1u);
    EXPECT_EQ(game.iap->GetIAPProductSO("removeads")->PriceString(), "US$ 2.99");
}

// What is owned for good (a non-consumable, a subscription) is not sold again, in this run or the
// next: the player is not asked and nothing is paid.
TEST(StoreFiles, AnOwnedProductIsNotSoldAgain) {
    for (const char* id : {"removeads", "vipmember1"}) {
        SCOPED_TRACE(id);
        savetest::TempFolder folder;
        auto prompt = std::make_shared<platform::ScriptedPurchasePrompt>(true);
        {
            StoreGame game(folder.path(), kCatalogue, prompt);
            game.Buy(id);
            EXPECT_EQ(game.lastResult, std::optional<bool>(true));
            game.Buy(id);
            EXPECT_EQ(game.lastResult, std::optional<bool>(false));
        }
        StoreGame again(folder.path(), kCatalogue, prompt);
        again.Buy(id);
        EXPECT_EQ(again.lastResult, std::optional<bool>(false));
        EXPECT_EQ(prompt->asked.size(), 1u);
        EXPECT_EQ(again.Transactions(true), 1u);
        EXPECT_EQ(again.store->Ledger().Entries().size(), 1u);
        again.Buy("coinpack1");
        EXPECT_EQ(again.lastResult, std::optional<bool>(true)) << "consumables sell as often as asked";
    }
}

// A main file that stays unreadable over several starts is kept aside once.
TEST(StoreFiles, AnUnreadableLedgerIsKeptAsideOnlyOnce) {
    savetest::TempFolder folder;
    // Nothing pending in the backup: no start writes the ledger, so the main file stays as it is.
    WriteFile(BackupPath(folder), R"({"nextTransaction": 2, "transactions": [
 {"transactionId": "LOCAL.1.a", "productId": "removeads", "storeProductId": "test.removeads", "kind": "NonConsumable", "state": "completed"}
]})");
    WriteFile(LedgerPath(folder), "\x01\x02garbage");
    for (int start = 0; start < 3; ++start) {
        LogLines log;
        StoreGame game(folder.path());
        EXPECT_EQ(game.Transactions(true), 1u) << "start " << start;
    }
    size_t copies = 0;
    for (const auto& file : std::filesystem::directory_iterator(LedgerPath(folder).parent_path()))
        copies += file.path().filename().string().find(".unreadable") != std::string::npos;
    EXPECT_EQ(copies, 1u);
}

// Finished purchases of consumables are only counted in the ledger, so it stays small however often
// the player buys; what is owned for good stays listed and is still restored.
TEST(StoreFiles, FinishedConsumablePurchasesAreCompacted) {
    savetest::TempFolder folder;
    uintmax_t sizeAfterFirst = 0;
    {
        StoreGame game(folder.path());
        game.Buy("removeads");
        for (int i = 0; i < 50; ++i) {
            game.Buy("coinpack1");
            ASSERT_EQ(game.lastResult, std::optional<bool>(true));
            if (i == 0) sizeAfterFirst = std::filesystem::file_size(LedgerPath(folder));
        }
        EXPECT_EQ(game.Transactions(true), 51u);
    }
    EXPECT_LE(std::filesystem::file_size(LedgerPath(folder)), sizeAfterFirst + 8);
    EXPECT_EQ(ReadFile(LedgerPath(folder)), ReadFile(BackupPath(folder)));
    StoreGame again(folder.path());
    EXPECT_EQ(again.wallet.Coins(), 50 * 1000);
    EXPECT_EQ(again.Transactions(true), 51u);
    ASSERT_EQ(again.store->Ledger().Entries().size(), 1u);
    EXPECT_EQ(again.store->Ledger().Entries()[0].productId, "removeads");
    again.Buy("coinpack1");
    EXPECT_EQ(again.wallet.Coins(), 51 * 1000);
    std::optional<bool> restored;
    again.iap->RestorePurchases([&](bool ok) { restored = ok; });
    EXPECT_EQ(restored, std::optional<bool>(true));
    EXPECT_TRUE(again.effects.adsRemoved);
}

}  // namespace

namespace {

// The shipped catalogue reads and sells every shipped product record under its store id, in the
// same kind.
TEST(StoreFiles, TheShippedCatalogueSellsEveryProductRecord) {
    ShippedData data;
    IAPConfigSO records;
    ASSERT_TRUE(records.LoadTable());
    auto text = engine::Resources::LoadText("Configs/StoreCatalogue");
    ASSERT_TRUE(text.has_value());
    auto catalogue = platform::StoreCatalogue::Parse(*text, "Configs/StoreCatalogue");
    ASSERT_TRUE(catalogue.has_value());
    for (const IAPData& product : records.Datas()) {
        SCOPED_TRACE(product.id);
        for (const char* store :
             {Velmora::Libs::StoreName::GOOGLE_PLAY, Velmora::Libs::StoreName::APPLE_APP_STORE}) {
            const std::string id = store == std::string(Velmora::Libs::StoreName::GOOGLE_PLAY)
                                       ? product.androidProductId
                                       : product.iosProductId;
            const platform::StoreCatalogueEntry* entry = catalogue->Find(store, id);
            ASSERT_NE(entry, nullptr) << store;
            EXPECT_EQ(entry->kind, product.productType);
        }
    }
}

}  // namespace
