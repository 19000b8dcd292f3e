// Checks over the shipped localization table (data/LocalizationConfig.json).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/config/ConfigManager.h"
#include "foundation/tessaro/config/GeneralConfigManager.h"
#include "foundation/tessaro/localization/LanguageName.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

namespace {

using engine::SystemLanguage;
using tessaro::localization::FormatArg;
using tessaro::localization::LocalizationConfig;
using tessaro::localization::LocalizationConfigDataLoader;
using tessaro::localization::LocalizationManager;
using tessaro::localization::TextFormat;

// SHELFWISE_SOURCE_DIR has to be defined by the build as a string; it makes the path independent
// of the directory the tests are started from.
const std::string kDataRoot = std::string(SHELFWISE_SOURCE_DIR) + "/data";

// Every key the game looks up, with the number of arguments it formats the text with.
struct GameKey {
    std::string key;
    // A count of n stands for the placeholders 0 to n - 1, so 2 means {0} and {1}.
    int arguments;
};

// Joins a fixed list with families of keys that are built from a prefix and a name. The checks
// below know only the keys returned here, so a key added to the game needs an entry as well.
std::vector<GameKey> GameKeys() {
    std::vector<GameKey> keys = {
        {"STRING_LOADING", 0},
        {"STRING_LEVEL_XX", 1},
        {"STRING_UNLOCK_AT_LEVEL", 1},
        {"STRING_ASK_TO_RETRY", 0},
        {"STRING_ADS_NOT_AVAILABLE", 0},
        {"STRING_NOTICE_DES_ADS_GRID", 0},
        {"STRING_NOTICE_DES_LOCKED_GRID", 0},
        {"STRING_UNLOCK_NEW_COLLECTION", 0},
        {"STRING_CHANGE_NAME_FAIL", 0},
        {"STRING_CHANGE_NAME_SUCCESS", 0},
        {"STRING_COLLECT_DONE", 0},
        {"STRING_COLLECT_REQUIRE", 2},  // matches left, item name
        {"STRING_JIGSAW_NOT_OWNED", 0},
        {"STRING_FULL", 0},
        {"STRING_SOLD", 0},
        {"STRING_FREE_REWARD_OUT_OF_TIMES", 0},
        {"STRING_USE_COIN_UNLOCK_ITEM_NOTICE", 2},   // coin icon, price
        {"STRING_USE_COIN_UNLOCK_SHELF_NOTICE", 2},  // coin icon, price
        {"STRING_DUCK_RACE_DESC_1", 0},
        {"STRING_DUCK_RACE_DESC_2", 0},
        {"STRING_FINISH", 0},
        {"STRING_VIP_MEMBER_PRICE", 1},
        {"STRING_PAYMENT_SUCCESSFUL", 0},
        {"STRING_PAYMENT_NOT_SUCCESSFUL", 0},
        {"STRING_REMOVE_ADS_SUCCESSFULLY", 0},
        {"STRING_LOGIN_FAILED_NOTICE", 0},
        {"STRING_LOCAL", 0},
        {"STRING_SERVER", 0},
        {"STRING_NOTI_NICE_WEEKEND", 0},
        {"STRING_NOTI_RELAXING_AND_FUN", 0},
        {"STRING_NOTI_MISS_YOU", 0},
        {"STRING_NOTI_UNEXPECTED_SITUATION", 0},
        {"STRING_NOTI_NICE_DAY", 0},
        {"STRING_NOTI_COME_TO_GAME", 0},
        {"STRING_NOTI_HANDLE_SITUATION", 0},
        {"STRING_NOTI_ ENTER_THE_GAME", 0},  // the key has a blank after "STRING_NOTI_"
        {"STRING_NOTI_FREE_GIFT", 0},
        {"STRING_NOTI_PLAY_GAME_GET_FREE", 0},
        {"STRING_NOTI_HEY_THE_CHAMP", 0},
        {"STRING_NOTI_LUCKY_WHEEL_REFIL", 0},
    };
    // Booster offers: "STRING_NAME_" and "STRING_CONTENT_" + the kind's name in upper case.
    for (const char* booster : {"FREEZE", "STRIKE", "TRANSFORMATION", "EARTHQUAKE", "STARADDER", "EXTRATIME",
                                "REVEAL", "KEY", "REFRESH", "BOXADDER"}) {
        // FREEZE gives STRING_NAME_FREEZE and STRING_CONTENT_FREEZE. The prefix is made a
        // std::string first because two C strings cannot be joined with +.
        keys.push_back({std::string("STRING_NAME_") + booster, 0});
        keys.push_back({std::string("STRING_CONTENT_") + booster, 0});
    }
    // Daily bonus days 1 to 7.
    for (int day = 1; day <= 7; ++day) keys.push_back({"STRING_DAY_" + std::to_string(day), 0});
    // Duck race states: "STRING_" + the state's name in upper case.
    for (const char* state : {"READY", "RUNNING", "FINISH"})
        keys.push_back({std::string("STRING_") + state, 0});
    // Sign-in buttons.
    for (const char* provider : {"FACEBOOK", "GOOGLE", "APPLE"}) {
        keys.push_back({std::string("STRING_SIGN_IN_") + provider, 0});
        keys.push_back({std::string("STRING_SIGN_OUT_") + provider, 0});
    }
    return keys;
}

// Languages with texts of their own; the others may show the English text.
const SystemLanguage kTranslated[] = {SystemLanguage::English, SystemLanguage::Vietnamese,
                                      SystemLanguage::French, SystemLanguage::German,
                                      SystemLanguage::Spanish};

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The argument numbers that a text's placeholders name ("{1:00}" -> 1); escaped braces skipped.
std::set<int> Placeholders(const std::string& text) {
    // A set, so neither order nor repetition matters: "{1} of {0}" and "{0}, {1}, {0}" both give 0
    // and 1.
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            // For "{{0}}" the second brace is stepped over, so the 0 is seen as plain text and
            // nothing is found.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
                continue;
            }
            size_t j = i + 1;
            int n = 0;
            bool digits = false;
            // The cast matters because bytes of UTF-8 letters can be negative as char, which
            // std::isdigit must not be given.
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                // Builds the number digit by digit: for "{12}" n goes from 0 to 1 and then to 1 *
                // 10 + 2 = 12.
                n = n * 10 + (text[j] - '0');
                ++j;
                digits = true;
            }
            // Without the flag, a brace followed by no digit would count as argument 0, since n
            // starts at 0.
            if (digits) found.insert(n);
        }
    }
    return found;
}

// Loads the shipped table once for the whole suite and shares it through static members, which the
// tests only read. The messages of that one load are kept too, so that a test can judge them
// later.
class ShippedLocalizationTable : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The data root has to be set, and the capture started, before the loader runs; otherwise
        // it would read from elsewhere or its messages would be missed.
        engine::Resources::SetDataRoot(kDataRoot);
        engine::LogCapture log;
        // LoadConfig's result is released and taken over by the new pointer in one expression. The
        // static_cast relies on this loader producing a LocalizationConfig; a null result stays
        // null, which the tests assert against first.
        config_ = std::unique_ptr<LocalizationConfig>(
            static_cast<LocalizationConfig*>(LocalizationConfigDataLoader().LoadConfig().release()));
        // Copied out because the capture ends with this function.
        loadLog_ = log.Lines();
    }
    // Frees the table when the suite ends rather than at program exit.
    static void TearDownTestSuite() { config_.reset(); }

    // The table of each language, built as the game builds it.
    static std::map<SystemLanguage, std::unordered_map<std::string, std::string>> Tables() {
        // A local manager is enough, since the tables are returned by value and outlive it.
        LocalizationManager manager;
        manager.Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, config_.get());
        return manager.AllData();
    }

    static std::unique_ptr<LocalizationConfig> config_;
    static std::vector<engine::LogCapture::Line> loadLog_;
};

std::unique_ptr<LocalizationConfig> ShippedLocalizationTable::config_;
std::vector<engine::LogCapture::Line> ShippedLocalizationTable::loadLog_;

TEST_F(ShippedLocalizationTable, LoadsWithoutAnyComplaint) {
    ASSERT_NE(config_, nullptr);
    // Each captured line becomes a failure of its own, whatever its level, so one run shows every
    // complaint.
    for (const auto& line : loadLog_) ADD_FAILURE() << line.text;
    EXPECT_FALSE(config_->LocalizationConfigData.empty());
}

TEST_F(ShippedLocalizationTable, EveryRecordHasEveryLanguageAndNoKeyTwice) {
    ASSERT_NE(config_, nullptr);
    std::set<std::string> seen;
    for (const auto& record : config_->LocalizationConfigData) {
        // insert reports false in second when the key was already there, which is how a duplicate
        // shows.
        EXPECT_TRUE(seen.insert(record.key).second) << "key twice: " << record.key;
        // With start position 0, rfind tests only whether the key begins with the prefix.
        EXPECT_EQ(record.key.rfind("STRING_", 0), 0u) << record.key;
        for (SystemLanguage language : LocalizationManager::DefaultLanguages()) {
            const std::string member = tessaro::localization::LanguageMember(language);
            const auto* text = record.Member(member);
            // A null pointer would mean that the record type has no member for this language at
            // all, unlike a member that merely holds no text.
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->has_value() && !(*text)->empty())
                << record.key << " has no " << member << " text";
        }
    }
}

TEST_F(ShippedLocalizationTable, HoldsEveryKeyTheGameUsesInEveryTranslatedLanguage) {
    ASSERT_NE(config_, nullptr);
    const auto tables = Tables();
    for (const GameKey& k : GameKeys()) {
        for (SystemLanguage language : kTranslated) {
            // at throws if a translated language has no table, so each language in kTranslated
            // must also be in the default list.
            const auto& table = tables.at(language);
            auto it = table.find(k.key);
            if (it == table.end()) {
                ADD_FAILURE() << k.key << " is missing";
                // A record that lacks one language still has an entry with an empty text, so a
                // missing entry means that there is no such record. The other languages would only
                // repeat the failure.
                break;
            }
            EXPECT_FALSE(it->second.empty())
                << k.key << " in " << tessaro::localization::LanguageName(language);
        }
    }
}

TEST_F(ShippedLocalizationTable, TranslationsAreTranslated) {
    ASSERT_NE(config_, nullptr);
    // Short captions may well be spelt alike ("Level {0}" in German); long texts never are.
    for (const auto& record : config_->LocalizationConfigData) {
        const std::string& english = *record.english;
        // The size is in bytes. "Level {0}" has 9 and is skipped; texts of 25 bytes or more are
        // compared.
        if (english.size() < 25) continue;
        // A member without text counts as empty here and passes; the check for every language
        // reports it instead.
        for (const auto* other : {&record.vietnamese, &record.french, &record.german, &record.spanish})
            EXPECT_NE(other->value_or(""), english) << record.key << " is not translated";
    }
}

// Every language's text names the same arguments as the English one, formats without error, and the
// keys that the game formats take exactly the arguments the game passes.
TEST_F(ShippedLocalizationTable, PlaceholdersMatchTheArgumentsTheGamePasses) {
    ASSERT_NE(config_, nullptr);
    std::map<std::string, int> expectedArguments;
    for (const GameKey& k : GameKeys()) expectedArguments[k.key] = k.arguments;
    for (const auto& record : config_->LocalizationConfigData) {
        const std::set<int> english = Placeholders(*record.english);
        // Records that the key list does not name skip this part, but their languages are still
        // compared with the English text.
        if (auto it = expectedArguments.find(record.key); it != expectedArguments.end()) {
            std::set<int> all;
            // For 2 arguments the set is 0 and 1, so a text with only {1}, or with {0} and {2},
            // fails.
            for (int i = 0; i < it->second; ++i) all.insert(i);
            EXPECT_EQ(english, all) << record.key << ": \"" << *record.english << "\"";
        }
        // More than the two arguments that any listed key takes, so the formatter does not run
        // short on those.
        const std::vector<FormatArg> args = {"A", "B", "C"};
        for (SystemLanguage language : LocalizationManager::DefaultLanguages()) {
            const std::string member = tessaro::localization::LanguageMember(language);
            const std::string text = record.Member(member)->value_or("");
            // Sets are compared, so a translation may place its arguments in another order.
            EXPECT_EQ(Placeholders(text), english)
                << record.key << " in " << member << ": \"" << text << "\"";
            std::string error;
            EXPECT_TRUE(TextFormat::Format(text, args, &error).has_value())
                << record.key << " in " << member << ": " << error;
        }
    }
}

TEST_F(ShippedLocalizationTable, FormattedExamplesReadWell) {
    ASSERT_NE(config_, nullptr);
    LocalizationManager manager;
    manager.Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, config_.get());
    EXPECT_EQ(manager.GetString("STRING_LEVEL_XX", {12}), "Level 12");
    EXPECT_EQ(manager.GetString("STRING_UNLOCK_AT_LEVEL", {15}), "Unlocks at level 15");
    // Text and number arguments can be mixed; the number appears without a thousands separator.
    EXPECT_EQ(manager.GetString("STRING_USE_COIN_UNLOCK_SHELF_NOTICE", {"<sprite index=0>", 1500}),
              "Unlock this shelf for <sprite index=0>1500?");
    manager.SetCurrentLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(manager.GetString("STRING_LEVEL_XX", {3}), "M\xC3\xA0n 3");
    LocalizationManager::SupportedLanguages() = LocalizationManager::DefaultLanguages();
}

// The registry finds the localization loader by itself and loads the shipped table through it.
TEST_F(ShippedLocalizationTable, RegistryFindsTheLoaderAndTheTable) {
    const auto& loaders =
        tessaro::TypeUtilities::FindAllDerivedTypesInDomain<tessaro::config::IConfigDataLoader>(false);
    bool found = false;
    for (const auto* info : loaders) found = found || info->Name() == "LocalizationConfigDataLoader";
    EXPECT_TRUE(found);
    using tessaro::config::ConfigManager;
    // Starts without a registry, so that the first Instance call below has to create one and log
    // that it did.
    ConfigManager::ResetForTests();
    {
        // The inner block ends the application and the log capture before the registry is reset
        // again.
        engine::Application app;
        engine::LogCapture log;
        ConfigManager* registry = ConfigManager::Instance();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(registry->gameObject()->name(), "(Singleton) Tessaro.Config.ConfigManager");
        EXPECT_TRUE(
            log.Contains("[Singleton] An instance of Tessaro.Config.ConfigManager is needed in the scene"));
        const LocalizationConfig* shipped = registry->GetData<LocalizationConfig>();
        ASSERT_NE(shipped, nullptr) << "the registry fills itself as it is created";
        // The registry loads its own copy, so sizes are compared here and not addresses.
        EXPECT_EQ(shipped->LocalizationConfigData.size(), config_->LocalizationConfigData.size());
        // Here the addresses must match: the general manager hands out the registry's table, not
        // another load of it.
        EXPECT_EQ(tessaro::config::general::GeneralConfigManager::Instance()->LocalizationConfig(), shipped);
        EXPECT_EQ(ConfigManager::Instance(), registry);
    }
    ConfigManager::ResetForTests();
}

// Item names and descriptions: "STRING_NAME_ITEM_" and "STRING_DES_ITEM_" + each item id of the
// shipped item table.
TEST_F(ShippedLocalizationTable, NamesEveryShippedItem) {
    const std::string path = kDataRoot + "/Configs/ItemConfig.json";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no item table shipped yet";
    // With exceptions turned off, bad JSON gives a discarded value, which the next line tests.
    auto json = nlohmann::json::parse(ReadFile(path), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    // The rows may stand under "_datas" or be the whole document. Both branches are lvalues of one
    // type, so the reference binds without a copy.
    const nlohmann::json& rows = json.is_object() && json.contains("_datas") ? json["_datas"] : json;
    ASSERT_TRUE(rows.is_array());
    const auto tables = Tables();
    for (const auto& row : rows) {
        if (!row.is_object() || !row.contains("id")) continue;
        // An id may be text or a number: "7" and 7 both give STRING_NAME_ITEM_7. Calling dump on a
        // string would keep its quotes.
        const std::string id = row["id"].is_string() ? row["id"].get<std::string>() : row["id"].dump();
        for (const std::string& key : {"STRING_NAME_ITEM_" + id, "STRING_DES_ITEM_" + id})
            EXPECT_TRUE(tables.at(SystemLanguage::English).count(key)) << key << " is missing";
    }
}

}  // namespace
