#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace storetest;

namespace {

constexpr int kCoins = 1000;

// The child: starts the game on the folder, buys `product` `purchases` times and reports every
// step of each purchase on the pipe; it kills itself with SIGKILL at the step `killAt`.
[[noreturn]] void Play(const std::filesystem::path& folder, int purchases, const std::string& killAt,
                       int reportFd, const std::string& product) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    StoreGame game(folder);
    auto step = [&](const char* name) {
        char byte = name[0];
        if (reportFd >= 0 && ::write(reportFd, &byte, 1) != 1) _exit(3);
        if (killAt == name) ::kill(::getpid(), SIGKILL);
    };
    game.store->SetStepHook(step);
    for (int i = 0; i < purchases; ++i) {
        game.Buy(product, [&] { step("granted"); });
        if (game.lastResult != std::optional<bool>(true)) _exit(5);
        game.Frame();
    }
    _exit(0);
}

pid_t Spawn(const std::filesystem::path& folder, int purchases, const std::string& killAt, int reportFd = -1,
            const std::string& product = "coinpack1") {
    pid_t pid = ::fork();
    if (pid == 0) Play(folder, purchases, killAt, reportFd, product);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// What a restart finds: the coins and the ledger, after the store has delivered what was pending.
struct AfterRestart {
    int coins = 0;
    size_t pending = 0;
    size_t completed = 0;
    size_t listed = 0;  // times the product is in the purchase list
};

AfterRestart Restart(const std::filesystem::path& folder, const std::string& product = "coinpack1") {
    StoreGame game(folder);
    game.Frame();
    const auto& history = game.iap->GetUserPurchaseHistory();
    return {game.wallet.Coins(), game.Transactions(false), game.Transactions(true),
            static_cast<size_t>(std::count(history.begin(), history.end(), product))};
}

// Killed at each step between the payment and the store's confirmation, the game grants each kind
// of product exactly once over the restarts that follow.
TEST(StoreKillTest, KilledAtEachStepOfAPurchaseTheProductIsGrantedExactlyOnce) {
    struct Product {
        const char* id;
        int coins;
    };
    struct Case {
        const char* killAt;
        bool killed;  // false: the run ends normally
    };
    const std::vector<Product> products{{"coinpack1", kCoins}, {"removeads", 0}, {"vipmember1", 0}};
    const std::vector<Case> steps{
        {"paid", true}, {"granted", true}, {"confirming", true}, {"confirmed", true}, {"never", false}};
    for (const Product& product : products)
        for (const Case& c : steps) {
            SCOPED_TRACE(std::string(product.id) + " killed at " + c.killAt);
            savetest::TempFolder folder;
            const int status = Wait(Spawn(folder.path(), 1, c.killAt, -1, product.id));
            if (c.killed) {
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
            } else {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            }
            for (int restart = 0; restart < 2; ++restart) {
                AfterRestart after = Restart(folder.path(), product.id);
                EXPECT_EQ(after.coins, product.coins) << "restart " << restart;
                EXPECT_EQ(after.listed, 1u) << "restart " << restart;
                EXPECT_EQ(after.pending, 0u);
                EXPECT_EQ(after.completed, 1u);
            }
        }
}

// Killed right after the payment of its first purchase, with the ledger cut short afterwards, the
// store still knows the payment from the backup and the pack is granted once.
TEST(StoreKillTest, APaymentSurvivesALedgerCutAfterTheKill) {
    savetest::TempFolder folder;
    Wait(Spawn(folder.path(), 1, "paid"));
    const std::filesystem::path ledger = folder.path() / "store" / platform::StoreLedger::FILE_NAME;
    std::filesystem::resize_file(ledger, std::filesystem::file_size(ledger) / 2);
    for (int restart = 0; restart < 2; ++restart) {
        AfterRestart after = Restart(folder.path());
        EXPECT_EQ(after.coins, kCoins) << "restart " << restart;
        EXPECT_EQ(after.pending, 0u);
        EXPECT_EQ(after.completed, 1u);
    }
}

// Killed at random moments of a run of purchases (in the middle of a file write as well), every
// paid transaction is granted once: the coins are the pack's coins times the transactions paid.
TEST(StoreKillTest, KilledAtRandomMomentsEveryPaidPurchaseIsGrantedOnce) {
    savetest::TempFolder folder;
    std::mt19937 random(20261226);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = Spawn(folder.path(), 1000, "", fds[1]);
        ::close(fds[1]);
        // Let it report a random number of steps, then kill it wherever it is.
        const int steps = std::uniform_int_distribution<int>(1, 12)(random);
        for (int seen = 0; seen < steps;) {
            pollfd ready{fds[0], POLLIN, 0};
            int polled = ::poll(&ready, 1, 60'000);
            if (polled < 0 && errno == EINTR) continue;
            ASSERT_GT(polled, 0) << "the child stopped reporting";
            char byte;
            ssize_t n = ::read(fds[0], &byte, 1);
            if (n < 0 && errno == EINTR) continue;
            ASSERT_EQ(n, 1) << "the child ended early";
            ++seen;
        }
        ::kill(pid, SIGKILL);
        Wait(pid);
        ::close(fds[0]);
        AfterRestart after = Restart(folder.path());
        EXPECT_EQ(after.pending, 0u);
        EXPECT_EQ(after.coins, kCoins * static_cast<int>(after.completed));
    }
}

// The local store selling one product of `kind`, and the facade over it with `effects`.
GameIAP* SellOne(const std::filesystem::path& folder, IAPData& product, const char* kind,
                 IPurchaseEffects& effects, std::shared_ptr<platform::FileStoreService>& store) {
    const std::string catalogue =
        R"({"products": [{"storeIds": {"GooglePlay": ")" + product.androidProductId +
        R"("}, "price": "US$ 1.99", "available": true, "kind": ")" + kind + R"("}]})";
    store = std::make_shared<platform::FileStoreService>(
        catalogue, "test catalogue", folder / "store",
        std::make_shared<platform::ScriptedPurchasePrompt>(true));
    store->Ledger().SetSyncToDisk(false);
    engine::GameObject* object = engine::GameObject::Create("GameIAP");
    object->AddComponent<IAPManager>()->SetStoreService(store);
    auto* iap = object->AddComponent<GameIAP>();
    iap->SetCatalogue({&product});
    iap->SetEffects(&effects);
    return iap;
}

// The piggy bank's purchase pays what the bank holds, not a record's reward: the game with the
// player's profile and the bank over the local store, on one data folder.
struct PiggyGame {
    explicit PiggyGame(const std::filesystem::path& folder)
        : app(engine::ApplicationOptions{{}, folder, false}) {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 30, 0));
        engine::DeviceClock::Set(clock);
        engine::Device::SetUniqueIdentifier("0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4");
        product = purchasetest::Product(Define::IapID::PIGGYBANK, ProductType::Consumable, 1.99f);
        save = engine::GameObject::Create("SaveManager")->AddComponent<molvane::SaveManager>();
        engine::GameObject* meta = engine::GameObject::Create("Meta");
        user = meta->AddComponent<UserData>();
        bank = meta->AddComponent<PiggyBankManager>();
        bank->Table().SetDatas({PiggyBankData{200, 100, 50}});
        bank->Init();
        iap = SellOne(folder, product, "Consumable", effects, store);
        save->RegisterSaveData(user);
        save->RegisterSaveData(bank);
        save->RegisterSaveData(iap);
        save->Load();
        iap->Init();
        app.Step(1.0f / 60.0f);
    }
    ~PiggyGame() { engine::DeviceClock::Reset(); }

    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    purchasetest::RecordingEffects effects;
    IAPData product;
    engine::Application app;
    molvane::SaveManager* save = nullptr;
    UserData* user = nullptr;
    PiggyBankManager* bank = nullptr;
    std::shared_ptr<platform::FileStoreService> store;
    GameIAP* iap = nullptr;
};

// Runs one purchase in a child game on the folder that kills itself at the step `killAt`: a step
// of the store, or "granted" once the purchase's own grant is done. `buy` starts the purchase
// with a callback that reports "granted" and returns whether it was bought.
template <class Game>
void BuyKilledAt(const std::filesystem::path& folder, const char* killAt,
                 const std::function<bool(Game&, const std::function<void(const char*)>&)>& buy) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        Game game(folder);
        const std::function<void(const char*)> step = [killAt](const char* name) {
            if (std::string(killAt) == name) ::kill(::getpid(), SIGKILL);
        };
        game.store->SetStepHook(step);
        if (!buy(game, step)) _exit(5);
        game.app.Step(1.0f / 60.0f);
        _exit(0);
    }
    const int status = Wait(pid);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
}

// Killed at each step of a piggy-bank purchase, the bank's 150 coins are paid exactly once and the
// bank stays closed for the day.
TEST(StoreKillTest, KilledAtEachStepThePiggyBankPaysItsContentOnce) {
    for (const char* killAt : {"paid", "granted", "confirming", "confirmed", "never"}) {
        SCOPED_TRACE(killAt);
        savetest::TempFolder folder;
        BuyKilledAt<PiggyGame>(folder.path(), killAt, [](PiggyGame& game, const auto& step) {
            game.user->SetData(nlohmann::json{{"stage", 4}, {"coin", 1000}}.dump());
            game.bank->SetData(nlohmann::json{{"progress", 150}, {"isPurchase", false}}.dump());
            if (!game.save->Save()) _exit(4);
            std::optional<bool> bought;
            game.bank->PurchasePiggyBank([&](bool ok) {
                bought = ok;
                step("granted");
            });
            return bought == std::optional<bool>(true);
        });
        for (int restart = 0; restart < 2; ++restart) {
            PiggyGame game(folder.path());
            game.app.Step(1.0f / 60.0f);
            EXPECT_EQ(game.user->Coin(), 1150) << "restart " << restart;
            EXPECT_EQ(game.bank->Progress(), 0);
            EXPECT_TRUE(game.bank->IsPurchase());
            size_t pending = 0;
            for (const platform::LedgerEntry& entry : game.store->Ledger().Entries())
                pending += !entry.completed;
            EXPECT_EQ(pending, 0u);
        }
    }
}

// A bundle owned for good (the starter pack): the game with the wallet over the local store, on one
// data folder.
struct StarterPackGame {
    explicit StarterPackGame(const std::filesystem::path& folder)
        : effects(wallet), app(engine::ApplicationOptions{{}, folder, false}) {
        engine::Device::SetUniqueIdentifier("0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4");
        product = purchasetest::Product(Define::IapID::STARTER_PACK, ProductType::NonConsumable, 0.99f, 500);
        save = engine::GameObject::Create("SaveManager")->AddComponent<molvane::SaveManager>();
        iap = SellOne(folder, product, "NonConsumable", effects, store);
        save->RegisterSaveData(&wallet);
        save->RegisterSaveData(iap);
        save->Load();
        iap->Init();
        app.Step(1.0f / 60.0f);
    }

    Wallet wallet;
    WalletEffects effects;
    IAPData product;
    engine::Application app;
    molvane::SaveManager* save = nullptr;
    std::shared_ptr<platform::FileStoreService> store;
    GameIAP* iap = nullptr;
};

// Killed at each step of a starter-pack purchase, its 500 coins are paid exactly once: by the
// screen that sold it, or with the store's delivery at the next start; restores afterwards pay
// nothing, and the pack counts as bought.
TEST(StoreKillTest, KilledAtEachStepTheStarterPackIsGrantedOnce) {
    for (const char* killAt : {"paid", "granted", "confirming", "confirmed", "never"}) {
        SCOPED_TRACE(killAt);
        savetest::TempFolder folder;
        BuyKilledAt<StarterPackGame>(folder.path(), killAt, [](StarterPackGame& game, const auto& step) {
            std::optional<bool> bought;
            game.iap->PurchaseIAP(
                Define::IapID::STARTER_PACK,
                [&](bool ok) {
                    bought = ok;
                    if (!ok) return;
                    game.wallet.Add(game.product.reward.coin);
                    step("granted");
                },
                "popup_starter_pack");
            return bought == std::optional<bool>(true);
        });
        for (int restart = 0; restart < 2; ++restart) {
            StarterPackGame game(folder.path());
            game.app.Step(1.0f / 60.0f);
            EXPECT_EQ(game.wallet.Coins(), 500) << "restart " << restart;
            EXPECT_TRUE(game.iap->IsAlreadyPurchased(Define::IapID::STARTER_PACK));
            std::optional<bool> restored;
            game.iap->RestorePurchases([&](bool ok) { restored = ok; });
            game.app.Step(1.0f / 60.0f);
            EXPECT_EQ(restored, std::optional<bool>(true));
            EXPECT_EQ(game.wallet.Coins(), 500) << "a restore pays nothing more";
        }
    }
}

}  // namespace
