/*
 * Tests how SaveDataManager loads and saves records kept as JSON text in PlayerPrefs. Three record
 * classes are registered with the save layer; LoadData then reads or creates one object of each
 * for a user id, and GetData hands it out by type. The fixture opens a store in its own temporary
 * folder, and a test either lets LoadData fill it or puts text under a key first. Key building is
 * checked on its own, without a store.
 */
#include "foundation/tessaro/save/SaveDataManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "foundation/tessaro/save/GeneralSaveDataManager.h"
#include "foundation/tessaro/save/Saver.h"
#include "tests/foundation/SaveTestSupport.h"

namespace savedatatest {

// Records of the layer; the name order (Alpha..., MixedCASE..., Zeta...) is the load order.
class AlphaProgressRecord : public tessaro::savedata::SaveDataBaseT<AlphaProgressRecord> {
public:
    int level = 0;
    std::string title = "none";
    // The three counters are left out of the JSON macro below, so they show calls made on this
    // object and never come from the store.
    int defaults = 0;
    int loads = 0;
    int saves = 0;
    void Default() override {
        level = 1;
        ++defaults;
    }
    void OnLoad() override { ++loads; }
    void OnSave() override { ++saves; }
};
// A member missing from the stored text takes its value from a default-constructed record, not
// from Default(). The macro has to stay in the record's namespace, where the JSON library looks up
// the functions it defines.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AlphaProgressRecord, level, title)

class MixedCASERecord : public tessaro::savedata::SaveDataBaseT<MixedCASERecord> {
public:
    bool flag = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MixedCASERecord, flag)

class ZetaWalletRecord : public tessaro::savedata::SaveDataBaseT<ZetaWalletRecord> {
public:
    int coins = 0;
    void Default() override { coins = 100; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ZetaWalletRecord, coins)

// Not a save-data class.
struct PlainRecord {
    int x = 0;
};

}  // namespace savedatatest

// Registration is what makes LoadData create a record; PlainRecord has none, and GetData returns
// null for it.
TESSARO_REGISTER_SAVE_DATA(savedatatest::AlphaProgressRecord)
TESSARO_REGISTER_SAVE_DATA(savedatatest::MixedCASERecord)
TESSARO_REGISTER_SAVE_DATA(savedatatest::ZetaWalletRecord)

namespace {

using namespace savedatatest;
using tessaro::savedata::SaveDataManager;

class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a store that may still be open from another test before opening one in this test's
        // folder.
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder.path()));
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }
    // Destroyed after TearDown has run, so the store is closed first.
    savetest::TempFolder folder;
};

TEST_F(SaveDataManagerTest, FirstLoadCreatesDefaultsAndWritesThemToDisk) {
    SaveDataManager manager;
    EXPECT_EQ(manager.GetData<AlphaProgressRecord>(), nullptr);
    ASSERT_TRUE(manager.LoadData("demo"));

    auto* alpha = manager.GetData<AlphaProgressRecord>();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->level, 1);
    EXPECT_EQ(alpha->defaults, 1);
    EXPECT_EQ(alpha->loads, 1);
    // New records are saved as part of the first load.
    EXPECT_EQ(alpha->saves, 1);
    EXPECT_EQ(alpha->Path, "alphaprogressrecord");
    EXPECT_EQ(alpha->UserId, "demo");
    ASSERT_NE(manager.GetData<ZetaWalletRecord>(), nullptr);
    EXPECT_EQ(manager.GetData<ZetaWalletRecord>()->coins, 100);
    EXPECT_EQ(manager.GetData<PlainRecord>(), nullptr);

    // Keys are the user id and the lower-case class name, whatever its letter case; the store was
    // written to disk at once.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(folder.path()));
    for (const char* key : {"demo_alphaprogressrecord", "demo_mixedcaserecord", "demo_zetawalletrecord"})
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
    const auto stored = nlohmann::json::parse(engine::PlayerPrefs::GetString("demo_alphaprogressrecord"));
    // UserId and Path go into the text along with the record's own members; the counters do not.
    // Comparing parsed JSON leaves member order out of it.
    EXPECT_EQ(stored,
              (nlohmann::json{
                  {"level", 1}, {"title", "none"}, {"UserId", "demo"}, {"Path", "alphaprogressrecord"}}));
}

TEST_F(SaveDataManagerTest, InstanceIsOneSceneComponentMadeOnFirstRead) {
    // The instance can outlive a test, so it is reset before and after; the inner block ends the
    // application before the second reset.
    SaveDataManager::ResetForTests();
    {
        engine::Application app;
        SaveDataManager* manager = SaveDataManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->gameObject()->name(), "(Singleton) Tessaro.SaveData.SaveDataManager");
        EXPECT_EQ(SaveDataManager::Instance(), manager);
        ASSERT_TRUE(manager->LoadData("demo"));
        EXPECT_NE(SaveDataManager::Instance()->GetData<AlphaProgressRecord>(), nullptr);
    }
    SaveDataManager::ResetForTests();
}

TEST_F(SaveDataManagerTest, StoredRecordsAreReadBackWithoutDefaults) {
    // The stored UserId and Path differ from the real ones, to show that the load overwrites them.
    engine::PlayerPrefs::SetString("p7_alphaprogressrecord",
                                   R"({"level":42,"title":"chef","UserId":"x","Path":"y"})");
    SaveDataManager manager;
    ASSERT_TRUE(manager.LoadData("p7"));
    auto* alpha = manager.GetData<AlphaProgressRecord>();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->level, 42);
    EXPECT_EQ(alpha->title, "chef");
    EXPECT_EQ(alpha->defaults, 0);
    // A record that was found is not written back.
    EXPECT_EQ(alpha->saves, 0);
    EXPECT_EQ(alpha->loads, 1);
    EXPECT_EQ(alpha->UserId, "p7");  // the loader's, not the stored ones
    EXPECT_EQ(alpha->Path, "alphaprogressrecord");

    alpha->level = 43;
    alpha->Save();
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("p7_alphaprogressrecord"))["level"], 43);

    // Saver writes the text but leaves the disk to the store's schedule.
    ZetaWalletRecord wallet;
    wallet.coins = 5;
    tessaro::savedata::Saver<ZetaWalletRecord>("p7", "zetawalletrecord").SaveData(wallet);
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("p7_zetawalletrecord"))["coins"], 5);
}

TEST_F(SaveDataManagerTest, UnreadableRecordStopsTheLoadAndKeepsTheRecordsBefore) {
    struct Case {
        const char* key;
        std::string text;
        bool alphaLoaded;
    };
    // Records load in name order: a bad Zeta text leaves Alpha loaded, while a bad Alpha text
    // stops the load before either is available.
    const Case cases[] = {
        {"u_zetawalletrecord", "{\"coins\":", true},
        {"u_zetawalletrecord", R"({"coins":"many"})", true},
        {"u_alphaprogressrecord", "[1,2]", false},
    };
    for (const Case& c : cases) {
        // A load may write default records under the same user id, and the next case must not find
        // them.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(c.key, c.text);
        SaveDataManager manager;
        engine::LogCapture log;
        EXPECT_FALSE(manager.LoadData("u")) << c.text;
        EXPECT_TRUE(log.Contains(c.key)) << c.text;
        EXPECT_EQ(manager.GetData<AlphaProgressRecord>() != nullptr, c.alphaLoaded) << c.text;
        EXPECT_EQ(manager.GetData<ZetaWalletRecord>(), nullptr) << c.text;
    }
}

TEST_F(SaveDataManagerTest, LoadingAgainStartsFromAFreshList) {
    SaveDataManager manager;
    ASSERT_TRUE(manager.LoadData("first"));
    const size_t loaders = manager.data.size();
    ASSERT_TRUE(manager.LoadData("second"));
    // A second load replaces the loaders; appending would double the count.
    EXPECT_EQ(manager.data.size(), loaders);
    EXPECT_EQ(manager.GetData<ZetaWalletRecord>()->UserId, "second");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("second_zetawalletrecord"));
}

TEST(SaveDataUtilTest, BuildKey) {
    EXPECT_EQ(tessaro::savedata::SaveDataUtil::BuildKey("demo", "userrecord"), "demo_userrecord");
    EXPECT_EQ(tessaro::savedata::SaveDataUtil::BuildKey("", ""), "_");
    // Only the ASCII letters are lowered; Ä stays as it is.
    EXPECT_EQ(tessaro::savedata::SaveDataUtil::ToLowerInvariant("MixedCASE_Ä"), "mixedcase_Ä");
}

}  // namespace
