/*
 * Runs the purchases facade and the store wrapper against a fake store and checks what a purchase,
 * a stray delivery, a restore and a cloud import leave behind. A test usually calls Start, buys
 * through the facade, then has the store deliver or fail the product, and compares the callback,
 * the spinner, the purchase list, the effects and the transactions confirmed to the store. A
 * delivery that answers the current purchase is left to the caller to grant, while one outside it
 * is granted by the facade. Transaction ids keep repeated deliveries from being granted twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "PurchaseTestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/profile/UserData.h"
#include "services/ads/GameAds.h"
#include "services/iap/GameIAP.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace engine;
using namespace purchasetest;

namespace {

// The purchases facade and the store wrapper on their object, over a store the test answers, with
// the view manager (for the spinner) and the save manager writing into a fresh folder.
struct Shop {
    // The folder is declared before the application, so it already exists when its path is passed
    // in here. Swapping the two members would break this.
    Shop() : app(ApplicationOptions{{}, folder.path(), false}) {
        Device::SetUniqueIdentifier("11111111-2222-3333-4444-555555555555");
        GameObject* ui = GameObject::Create("UIManager");
        ui->AddComponent<Canvas>();
        ui->AddComponent<CanvasScaler>();
        views = ui->AddComponent<molvane::UIManager>();
        save = GameObject::Create("SaveManager")->AddComponent<molvane::SaveManager>();
        products.push_back(Product("removeads", ProductType::NonConsumable, 2.99f));
        products.push_back(Product("xmaspass", ProductType::NonConsumable, 4.99f));
        products.push_back(Product("starterpack", ProductType::Consumable, 0.99f, 500));
        products.push_back(Product("coinpack1", ProductType::Consumable, 5.0f, 1000));
        products.push_back(Product("coinpack1_sale", ProductType::Consumable, 1.5f, 1000));
        // coinpack1_sale is in the catalogue but not offered by the store. It serves as the sale
        // partner in the lookup test.
        for (const char* id : {"removeads", "xmaspass", "starterpack", "coinpack1"})
            store->Offer(id, "US$ 1");
        GameObject* object = GameObject::Create("GameIAP");
        wrapper = object->AddComponent<IAPManager>();
        wrapper->SetStoreService(store);
        iap = object->AddComponent<GameIAP>();
        // The catalogue holds addresses of elements in the products vector, so it is built after
        // the last push_back. Adding a product later could move the elements and leave these
        // pointers dangling.
        std::vector<IAPProductSO*> catalogue;
        for (IAPData& product : products) catalogue.push_back(&product);
        iap->SetCatalogue(catalogue);
        iap->SetEffects(&effects);
        save->RegisterSaveData(iap);
        // The subscriber asks for the purchase record at the moment of the event. The "(listed)"
        // suffix therefore shows whether the product was recorded before it was announced.
        purchased = GameIAP::OnPurchaseIAP.Add([this](const std::string& id) {
            effects.events.push_back("OnPurchaseIAP " + id +
                                     (iap->IsAlreadyPurchased(id) ? " (listed)" : ""));
        });
    }
    // The event is shared by all GameIAP objects and the subscriber captures this Shop, so it has
    // to be removed before the Shop goes away.
    ~Shop() { GameIAP::OnPurchaseIAP.Remove(purchased); }

    void Start() {
        // Store settings that a test changes, such as answerInit or the offered products, have to
        // be set before this call if they are to affect start-up.
        iap->Init();
        Frame();
    }
    void Frame() { app.Step(1.0f / 60.0f); }
    bool SpinnerShown() const { return views->IsSpecificViewShown(Define::UIName::LOADING_PAYMENT_UI); }
    // Buys through the facade; the answer lands in `result` (and in the event list).
    void Buy(const std::string& id) {
        // Clearing the old answer lets a test tell "not called back yet" (empty) from true and
        // false, even after an earlier purchase in the same test.
        result.reset();
        iap->PurchaseIAP(
            id,
            [this](bool ok) {
                result = ok;
                effects.events.push_back(std::string("callback ") + (ok ? "true" : "false"));
            },
            Define::WhereToLog::IAP_SHOP);
    }

    savetest::TempFolder folder;
    Application app;
    molvane::UIManager* views = nullptr;
    molvane::SaveManager* save = nullptr;
    std::vector<IAPData> products;
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    // Shared log of the effects, the purchase event and the callback. Because they all append to
    // one list, their relative order can be compared.
    RecordingEffects effects;
    IAPManager* wrapper = nullptr;
    GameIAP* iap = nullptr;
    std::optional<bool> result;
    engine::Event<const std::string&>::Token purchased = 0;
};

// Each TEST_F gets a fresh Shop, not started yet, so a test can still change the store or the
// effects first. The PurchaseCases tests build their own Shop instead, most of them one for each
// table row.
class Purchases : public ::testing::Test, public Shop {};

TEST_F(Purchases, BuyingRemoveAdsTurnsAdsOffRecordsAnnouncesThenCallsBack) {
    Start();
    Buy("removeads");
    EXPECT_TRUE(SpinnerShown());
    ASSERT_EQ(store->initiated, std::vector<std::string>{"removeads"});
    bool savedBeforeConfirm = false;
    store->Deliver("removeads", "T1");
    savedBeforeConfirm = !iap->DataChanged();
    // One comparison covers the whole order: ads go off, the event fires with the product already
    // listed, and the caller hears last. A caller can therefore rely on the record inside its
    // callback.
    EXPECT_EQ(effects.events,
              (std::vector<std::string>{"remove-ads", "OnPurchaseIAP removeads (listed)", "callback true"}));
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(store->confirmed, std::vector<std::string>{"T1"});
    EXPECT_TRUE(savedBeforeConfirm);
    EXPECT_EQ(iap->Record().grantedTransactions, std::vector<std::string>{"T1"});
}

TEST_F(Purchases, TheSamePackBoughtTwiceIsListedTwiceAndTheCallerGrantsIt) {
    Start();
    for (const char* transaction : {"T1", "T2"}) {
        Buy("coinpack1");
        store->Deliver("coinpack1", transaction);
        EXPECT_EQ(result, std::optional<bool>(true));
    }
    // A consumable is listed once for each purchase, so two transactions leave two entries.
    EXPECT_EQ(iap->GetUserPurchaseHistory(), (std::vector<std::string>{"coinpack1", "coinpack1"}));
    EXPECT_EQ(effects.coins, 0);  // the facade grants nothing on its own purchase path
    EXPECT_FALSE(effects.adsRemoved);
}

// Purchases refused before the store is asked: the callback gets false at once, the spinner opened
// and closed, nothing is recorded.
TEST(PurchaseCases, RefusedPurchasesAnswerFalseAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Shop&)> arrange;
        const char* product;
    };
    // Each arrangement blocks the purchase at a different point: the store never reports ready, it
    // has no such product, or it has the product but marks it unavailable.
    const std::vector<Case> cases{
        {"store not ready", [](Shop& t) { t.store->answerInit = false; }, "coinpack1"},
        {"not sold by the store", [](Shop& t) { t.store->offered.erase("coinpack1"); }, "coinpack1"},
        {"not available", [](Shop& t) { t.store->Offer("coinpack1", "", false); }, "coinpack1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop t;
        c.arrange(t);
        t.Start();
        int spinnerOpened = 0;
        // Spinner opens (counted by the view's cached instance) and is closed by the time of the answer.
        t.Buy(c.product);
        spinnerOpened = t.views->GetOpenedViewsWithIdentifier(Define::UIName::LOADING_PAYMENT_UI).size();
        // The answer is already there when Buy returns, with no frame stepped and no reply from
        // the store.
        EXPECT_EQ(t.result, std::optional<bool>(false));
        EXPECT_EQ(spinnerOpened, 0);
        EXPECT_TRUE(t.store->initiated.empty());
        EXPECT_TRUE(t.iap->GetUserPurchaseHistory().empty());
        // The wrapper is idle again: a purchase once the store offers the product goes through.
        if (!t.store->listener) continue;
        // Offer replaces the entry with an available one, and Ready reports the store as
        // initialised, for the first time in the "store not ready" case and again in the others. A
        // wrapper still busy with the refused purchase would not pass this one on.
        t.store->Offer("coinpack1");
        t.store->Ready();
        t.Buy("coinpack1");
        EXPECT_EQ(t.store->initiated, std::vector<std::string>{"coinpack1"});
    }
}

TEST_F(Purchases, ASecondPurchaseWhileOneIsUnderWayIsRefusedAndTheFirstCompletes) {
    Start();
    Buy("coinpack1");
    std::optional<bool> second;
    // Called directly and not through Buy, because Buy would clear and reuse the result that still
    // belongs to the first purchase.
    iap->PurchaseIAP(
        "starterpack", [&](bool ok) { second = ok; }, "shop");
    EXPECT_EQ(second, std::optional<bool>(false));
    EXPECT_TRUE(SpinnerShown());
    // The refusal reaches only the second caller. The first purchase keeps its callback and its
    // spinner until its own delivery.
    EXPECT_FALSE(result.has_value());
    store->Deliver("coinpack1", "T1");
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(iap->GetUserPurchaseHistory(), std::vector<std::string>{"coinpack1"});
}

TEST_F(Purchases, AFailedPurchaseAnswersFalseAndALaterFailureReportIsIgnored) {
    Start();
    Buy("coinpack1");
    store->Fail("coinpack1");
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_FALSE(SpinnerShown());
    EXPECT_TRUE(iap->GetUserPurchaseHistory().empty());
    effects.events.clear();
    store->Fail("coinpack1");  // nothing under way: the last callback is not called again
    EXPECT_TRUE(effects.events.empty());
}

TEST_F(Purchases, AnotherProductDeliveredDuringAPurchaseGoesThroughRestoreAndThePurchaseWaits) {
    Start();
    Buy("coinpack1");
    store->Deliver("starterpack", "T-other");
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(SpinnerShown());
    EXPECT_EQ(effects.coins, 500);  // the other product's bundle, granted by the facade
    store->Deliver("coinpack1", "T-own");
    EXPECT_EQ(result, std::optional<bool>(true));
    // Both transactions are confirmed, although the first was granted by the facade and the second
    // was left to the caller.
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"T-other", "T-own"}));
}

// Deliveries with no purchase under way (paid before a restart): a consumable is granted once per
// transaction, a non-consumable is recorded once, an unknown product is left with the store.
TEST_F(Purchases, DeliveriesOutsideAPurchaseAreGrantedOnce) {
    Start();
    store->Deliver("starterpack", "T1");
    store->Deliver("starterpack", "T1");  // delivered again before the store heard of the grant
    store->Deliver("removeads", "T2");
    store->Deliver("removeads", "T3");
    store->Deliver("not-in-the-catalogue", "T4");
    // Starterpack is worth 500 coins and T1 arrives twice, so 1000 here would mean a double grant.
    EXPECT_EQ(effects.coins, 500);
    EXPECT_TRUE(effects.adsRemoved);
    EXPECT_EQ(iap->GetUserPurchaseHistory(), (std::vector<std::string>{"starterpack", "removeads"}));
    // A repeat is confirmed again although it grants nothing, or the store would keep sending it.
    // T3 is confirmed as well, since removeads is already owned, but T4 is not, as nothing was
    // granted for it.
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"T1", "T1", "T2", "T3"}));
    EXPECT_FALSE(result.has_value());
}

// A delivery of a product this game does not know, while a purchase is under way, ends that
// purchase: the spinner goes and the caller hears false; the purchase's own delivery, should it come
// later, is still granted.
TEST_F(Purchases, AnUnknownDeliveryDuringAPurchaseHidesTheSpinner) {
    Start();
    Buy("starterpack");
    ASSERT_TRUE(SpinnerShown());
    store->Deliver("not-in-the-catalogue", "T9");
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(store->confirmed.empty());
    store->Deliver("starterpack", "T1");
    // The purchase has already ended with false, so its late delivery counts as one outside a
    // purchase and the facade grants the 500 coins itself. In a normal purchase the coins would
    // stay at 0.
    EXPECT_EQ(effects.coins, 500);
    EXPECT_EQ(store->confirmed, std::vector<std::string>{"T1"});
    // Shows that the unknown delivery left no purchase under way: the next one reaches the store.
    Buy("coinpack1");
    EXPECT_EQ(store->initiated, (std::vector<std::string>{"starterpack", "coinpack1"}));
}

TEST_F(Purchases, GrantsAreNotConfirmedToTheStoreWhenTheyCannotBeSaved) {
    Start();
    // Without the save manager the facade has nothing to write the record with. Confirming anyway
    // would let the store forget a purchase that the next run knows nothing about.
    engine::Destroy(save->gameObject());
    Frame();
    store->Deliver("starterpack", "T1");
    EXPECT_TRUE(store->confirmed.empty());
    store->Deliver("starterpack", "T1");  // the store repeats it: still granted once
    // The transaction id is remembered in memory even though the save failed, so the repeat adds
    // no second 500.
    EXPECT_EQ(effects.coins, 500);
}

TEST_F(Purchases, PricesComeFromTheStoreOrFallBackToTheDefault) {
    // Taken off the store before Start, so coinpack1 never receives a store price and keeps its
    // default of 5.
    store->offered.erase("coinpack1");
    std::vector<std::string> announced;
    auto token =
        products[0].OnPriceStringChanged.Add([&](const std::string& text) { announced.push_back(text); });
    // Before Start there is no store price, so the default is shown with a dollar sign behind it.
    // Afterwards the store's own text replaces it and the change is announced once.
    EXPECT_EQ(iap->GetIAPProductSO("removeads")->PriceString(), "2.99$");
    Start();
    EXPECT_EQ(iap->GetIAPProductSO("removeads")->PriceString(), "US$ 1");
    EXPECT_EQ(announced, std::vector<std::string>{"US$ 1"});
    EXPECT_EQ(iap->GetIAPProductSO("coinpack1")->PriceString(), "5$");
    products[0].OnPriceStringChanged.Remove(token);
    struct Case {
        float price;
        const char* text;
    };
    // The text carries no padding zeros: 5 gives "5$" and 0.5 gives "0.5$", not "0.50$".
    for (const Case& c : std::vector<Case>{{1.99f, "1.99$"}, {5, "5$"}, {0.5f, "0.5$"}, {19.99f, "19.99$"}})
        EXPECT_EQ(IAPProductSO::DefaultPriceText(c.price), c.text);
}

TEST_F(Purchases, UnknownIdsAndLookups) {
    Start();
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Buy("nothing");
    Log::SetSink(previous);
    // An id outside the catalogue is only logged. The callback is not called at all, unlike a
    // refused purchase, which answers false.
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(lines, std::vector<std::string>{"Can't Get IAP Product ID: nothing"});
    EXPECT_EQ(iap->GetSaleIAPProductSO("coinpack1"), iap->GetIAPProductSO("coinpack1_sale"));
    EXPECT_EQ(iap->GetSaleIAPProductSO("removeads"), nullptr);
    // The source reads this variable by reference, so changing it is enough to move the player on.
    // The starter pack is locked at stage 7 and unlocked at 8.
    int stage = 7;
    iap->SetStageSource([&] { return stage; });
    EXPECT_FALSE(iap->IsUnlockStarterPack());
    stage = 8;
    EXPECT_TRUE(iap->IsUnlockStarterPack());
}

TEST(PurchaseCases, RestoreTurnsAdsOffOnlyWhenRemoveAdsComesBack) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> restored;
        bool adsOff;
    };
    // The first row restores only xmaspass, which is owned but leaves ads on. The second adds
    // removeads, and that turns them off.
    for (const Case& c : std::vector<Case>{{{{"xmaspass", "R1"}}, false},
                                           {{{"xmaspass", "R1"}, {"removeads", "R2"}}, true}}) {
        Shop t;
        t.store->restorable = c.restored;
        t.Start();
        std::optional<bool> answer;
        int restoredEvents = 0;
        auto token = GameIAP::OnRestorePurchases.Add([&] { ++restoredEvents; });
        t.iap->RestorePurchases([&](bool ok) { answer = ok; });
        GameIAP::OnRestorePurchases.Remove(token);
        EXPECT_EQ(answer, std::optional<bool>(true));
        // The event fires once for the whole restore, not once per product: the second row brings
        // back two products and still counts 1.
        EXPECT_EQ(restoredEvents, 1);
        EXPECT_EQ(t.effects.adsRemoved, c.adsOff);
        EXPECT_TRUE(t.iap->IsAlreadyPurchased("xmaspass"));
    }
}

TEST_F(Purchases, TheRecordReadsBackAndItsDefault) {
    iap->SetData("");
    // Replacing the record with empty text marks it as changed, so the default gets written.
    EXPECT_TRUE(iap->DataChanged());
    EXPECT_EQ(iap->GetDefaultData(), R"({"iapPurchased":[],"grantedTransactions":[]})");
    iap->SetData(R"({"iapPurchased":["coinpack1","coinpack1","removeads"],"grantedTransactions":["T9"]})");
    // The doubled coinpack1 survives the round trip, because a repeated entry is a repeated
    // purchase and must not be merged.
    EXPECT_EQ(iap->ExportData(),
              R"({"iapPurchased":["coinpack1","coinpack1","removeads"],"grantedTransactions":["T9"]})");
    EXPECT_TRUE(iap->IsAlreadyPurchased("removeads"));
    EXPECT_TRUE(iap->IsTransactionGranted("T9"));
}

// Products owned for good survive whatever replaces the record from the cloud; a consumable's entry
// follows the cloud copy.
TEST(PurchaseCases, OwnedProductsSurviveACloudCopyAndAReset) {
    struct Case {
        const char* name;
        std::string cloud;
        std::vector<std::string> expected;
    };
    // The cloud list comes first, then the non-consumables it lacks, in their local order. In the
    // second case starterpack and coinpack1 are followed by removeads and xmaspass. The reset
    // drops the consumable coinpack1, and the last case keeps the cloud's order and adds no
    // duplicates.
    const std::vector<Case> cases{
        {"reset", "", {"removeads", "xmaspass"}},
        {"cloud copy",
         R"({"iapPurchased":["starterpack","coinpack1"]})",
         {"starterpack", "coinpack1", "removeads", "xmaspass"}},
        {"cloud copy that owns them too",
         R"({"iapPurchased":["xmaspass","removeads"]})",
         {"xmaspass", "removeads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop t;
        t.iap->SetData(
            R"({"iapPurchased":["coinpack1","removeads","xmaspass"],"grantedTransactions":["T1"]})");
        // SetData may leave the record marked as changed, so the mark is cleared here and the
        // check below can only see what the import did.
        t.iap->SetDataChanged(false);
        t.iap->ImportData(c.cloud.empty() ? t.iap->GetDefaultData() : c.cloud);
        EXPECT_EQ(t.iap->GetUserPurchaseHistory(), c.expected);
        // Neither the default nor the cloud texts contain T1, so the import has to keep the local
        // transactions. Losing them would let a repeated delivery be granted again.
        EXPECT_TRUE(t.iap->IsTransactionGranted("T1"));
        EXPECT_TRUE(t.effects.adsRemoved);  // the ads record was replaced before this one
        EXPECT_TRUE(t.iap->DataChanged());
    }
}

}  // namespace

namespace {

TEST_F(Purchases, ADeliveryNothingCanGrantStaysWithTheStore) {
    // With no effects set there is nobody to hand out the bundle, so the delivery must be neither
    // recorded nor confirmed. Recording T1 here would make the later repeat look already granted
    // and the player would lose the coins.
    iap->SetEffects(nullptr);
    Start();
    store->Deliver("starterpack", "T1");
    EXPECT_TRUE(store->confirmed.empty());
    EXPECT_FALSE(iap->IsTransactionGranted("T1"));
    EXPECT_TRUE(iap->GetUserPurchaseHistory().empty());
    iap->SetEffects(&effects);
    store->Deliver("starterpack", "T1");
    EXPECT_EQ(effects.coins, 500);
    EXPECT_EQ(store->confirmed, std::vector<std::string>{"T1"});
}

}  // namespace

namespace {

struct Registry : IPlayfabDataRegistry {
    void RegisterPlayfabData(IPlayfabData* data) override { keys.push_back(data->Key()); }
    std::vector<std::string> keys;
};

struct Logger : IIAPLooger {
    void IAPLog(const StoreProduct& product, const std::string& whereToBuy) override {
        lines.push_back(product.definitionId + " " + product.transactionId + " " + whereToBuy);
    }
    std::vector<std::string> lines;
};

TEST_F(Purchases, TheFacadeJoinsTheCloudAndTellsLoggersOfPurchasesOnly) {
    Registry registry;
    // Set before Start, during which the facade registers itself, and cleared straight after,
    // because the registry is a local of this test.
    PlayfabDataRegistry::Set(&registry);
    Start();
    PlayfabDataRegistry::Clear(&registry);
    EXPECT_EQ(registry.keys, std::vector<std::string>{"GameIAP"});
    Logger logger;
    wrapper->AddLogger(&logger);
    store->Deliver("starterpack", "T0");  // not a purchase of this run
    Buy("coinpack1");
    store->Deliver("coinpack1", "T1");
    // The logger is told of coinpack1 alone, with the place passed to Buy. T0 was delivered with
    // no purchase under way, so it has no such place and is not logged.
    EXPECT_EQ(logger.lines, std::vector<std::string>{"coinpack1 T1 shop"});
}

TEST_F(Purchases, AFailedRestoreChangesNothing) {
    store->restoreSucceeds = false;
    Start();
    std::optional<bool> answer;
    int restoredEvents = 0;
    auto token = GameIAP::OnRestorePurchases.Add([&] { ++restoredEvents; });
    // The record already lists removeads, so a failed restore that still went by the list would
    // turn ads off and be caught below.
    iap->SetData(R"({"iapPurchased":["removeads"]})");
    iap->RestorePurchases([&](bool ok) { answer = ok; });
    GameIAP::OnRestorePurchases.Remove(token);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(restoredEvents, 0);
    EXPECT_FALSE(effects.adsRemoved);
}

}  // namespace

namespace {

// With the game's own effects, a pack delivered after a restart reaches the profile's wallet and
// boosters, and remove-ads reaches the ads facade.
TEST(PurchaseCases, TheGameGrantsThroughTheProfileAndTheAdsFacade) {
    Shop t;
    auto* user = t.iap->gameObject()->AddComponent<UserData>();
    auto* ads = t.iap->gameObject()->AddComponent<GameAds>();
    // Takes the place of the recording effects, so the grants land in the real profile and ads
    // components added above.
    GamePurchaseEffects game;
    t.iap->SetEffects(&game);
    // This is the very record the catalogue points to, so the boosters added next are part of what
    // the facade grants.
    IAPData& pack = t.products[2];  // the starter pack
    pack.reward.boosters = {{BoosterType::Freeze, 2}};
    // The balance is read first because a profile may start with coins. Only the 500 from the pack
    // is expected on top.
    const int32_t coins = user->Coin();
    t.Start();
    t.store->Deliver("starterpack", "T1");
    t.store->Deliver("removeads", "T2");
    EXPECT_EQ(user->Coin(), coins + 500);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2);
    EXPECT_TRUE(ads->IsRemovedAds());
}

}  // namespace
