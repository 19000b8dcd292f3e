/*
 * Runs LocalizationManager over small tables that ReadConfig parses from JSON text, covering
 * lookup, formatting, language changes and faulty tables. A config is read first, then Init builds
 * one table for each listed language and picks the current one, and GetString answers from that
 * table. Init also replaces the static list of supported languages, which all managers share, so
 * tests put the default list back when they end. LogCapture objects collect the messages that the
 * tests count and search.
 */
#include "foundation/tessaro/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/tessaro/localization/LanguageName.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"

namespace {

using engine::SystemLanguage;
using tessaro::localization::LocalizationConfig;
using tessaro::localization::LocalizationConfigDataLoader;
using tessaro::localization::LocalizationManager;

constexpr const char* kTable = R"({"LocalizationConfigData": [
  {"key": "STRING_HELLO", "english": "Hello", "french": "Bonjour", "german": null},
  {"key": "STRING_EMPTY", "english": ""},
  {"key": "STRING_LEVEL_XX", "english": "Level {0}", "vietnamese": "C\u1ea5p {0}"},
  {"key": "STRING_BRACES", "english": "{0} of {{all}}"},
  {"key": "STRING_BROKEN", "english": "Unlock at {0"},
  {"key": "STRING_TWICE", "english": "first"},
  {"key": "STRING_TWICE", "english": "second"}
]})";

// A manager of its own over a fixed table, with the default language list.
class LocalizationManagerTest : public testing::Test {
protected:
    // A failed assertion here ends SetUp before Init and keeps the test body from running, so no
    // test works without a table.
    void SetUp() override {
        config_ = LocalizationConfigDataLoader::ReadConfig(kTable, "LocalizationConfig");
        ASSERT_NE(config_, nullptr);
        manager_.Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, config_.get());
    }
    void TearDown() override {
        // The list is static and outlives manager_, so a shorter list passed to Init would
        // otherwise reach later tests.
        LocalizationManager::SupportedLanguages() = LocalizationManager::DefaultLanguages();
    }

    // Builds the tables anew for each lookup, so no case depends on the language that the one
    // before it left behind.
    std::string In(SystemLanguage language, const char* key) {
        manager_.Init(LocalizationManager::DefaultLanguages(), language, config_.get());
        return manager_.GetString(key);
    }

    // Declared before manager_, so it is destroyed after the manager that was given a raw pointer
    // to it.
    std::unique_ptr<LocalizationConfig> config_;
    LocalizationManager manager_;
};

// One lookup: the key is asked for with the given language current.
struct LookupCase {
    SystemLanguage language;
    const char* key;
    std::string expected;
};

TEST_F(LocalizationManagerTest, LooksTextsUpInTheCurrentLanguage) {
    const LookupCase cases[] = {
        {SystemLanguage::English, "STRING_HELLO", "Hello"},
        {SystemLanguage::French, "STRING_HELLO", "Bonjour"},
        // A missing or null member is the empty text, not the key.
        {SystemLanguage::Vietnamese, "STRING_HELLO", ""},
        {SystemLanguage::German, "STRING_HELLO", ""},
        {SystemLanguage::English, "STRING_EMPTY", ""},
        // A key that no record has shows in angle brackets in every language.
        {SystemLanguage::English, "STRING_NOPE", "<STRING_NOPE>"},
        {SystemLanguage::Korean, "STRING_NOPE", "<STRING_NOPE>"},
        {SystemLanguage::English, "", ""},
        // Of two records with one key, the later wins.
        {SystemLanguage::English, "STRING_TWICE", "second"},
        {SystemLanguage::English, "STRING_LEVEL_XX", "Level {0}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(In(c.language, c.key), c.expected)
            << tessaro::localization::LanguageName(c.language) << " " << c.key;
    }
}

TEST_F(LocalizationManagerTest, FormatsOnlyWhenArgumentsAreGiven) {
    // An empty argument list means no formatting, so the placeholder stays in the text.
    EXPECT_EQ(manager_.GetString("STRING_LEVEL_XX", {}), "Level {0}");
    EXPECT_EQ(manager_.GetString("STRING_LEVEL_XX", {12}), "Level 12");
    // Formatting turns {0} into 3 and each doubled brace into a single one.
    EXPECT_EQ(manager_.GetString("STRING_BRACES", {3}), "3 of {all}");
    // An unknown key gives its bracketed form even when arguments are passed.
    EXPECT_EQ(manager_.GetString("STRING_NOPE", {3}), "<STRING_NOPE>");
    manager_.SetCurrentLanguage(SystemLanguage::Vietnamese);
    // The bytes E1 BA A5 are the UTF-8 form of U+1EA5, the letter that the table writes as an
    // escape.
    EXPECT_EQ(manager_.GetString("STRING_LEVEL_XX", {"7"}), "C\xe1\xba\xa5p 7");
}

TEST_F(LocalizationManagerTest, TextThatCannotBeFormattedComesBackUnformattedWithOneLogLine) {
    engine::LogCapture log;
    // The brace in "{0" is never closed, so formatting fails and the raw text is returned instead
    // of an empty one.
    EXPECT_EQ(manager_.GetString("STRING_BROKEN", {15}), "Unlock at {0");
    EXPECT_EQ(manager_.GetString("STRING_LEVEL_XX", std::vector<tessaro::localization::FormatArg>{}),
              "Level {0}");
    // The doubled braces stay doubled, which shows that the text did not pass through the
    // formatter.
    EXPECT_EQ(manager_.GetString("STRING_BRACES", {}), "{0} of {{all}}");
    // Three calls but one line: only the failed format logs, while calls without arguments do not.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("STRING_BROKEN (English)"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(LocalizationManagerTest, DeviceLanguagesBeyondTheTableAreNamedAndFallBack) {
    engine::LogCapture log;
    // Thai has no table under the default list, so the request is logged and the current language,
    // English, stays.
    manager_.SetCurrentLanguage(SystemLanguage::Thai);
    EXPECT_TRUE(log.Contains("No language data found: Thai"));
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::English);
    // Listed, it gets a table; the record has no member "dutch", so that table has no texts.
    manager_.Init({SystemLanguage::English, SystemLanguage::Dutch}, SystemLanguage::English, config_.get());
    manager_.SetCurrentLanguage(SystemLanguage::Dutch);
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::Dutch);
    // A table without the key gives brackets. This differs from Vietnamese in the lookup cases,
    // where the record type has the member but this record leaves it out, and the text is empty.
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "<STRING_HELLO>");
    EXPECT_EQ(tessaro::localization::LanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // The lower-case spelling is accepted as well.
    EXPECT_EQ(tessaro::localization::ParseLanguage("thai"), SystemLanguage::Thai);
}

TEST_F(LocalizationManagerTest, ChangingLanguageAnnouncesOnlyRealChanges) {
    std::vector<SystemLanguage> heard;
    // The token is kept because Remove needs it to find this listener again.
    const auto token = manager_.OnLanguageChanged.Add([&](SystemLanguage l) { heard.push_back(l); });
    engine::LogCapture log;

    manager_.SetCurrentLanguage(SystemLanguage::English);  // the current one
    EXPECT_TRUE(heard.empty());

    manager_.SetCurrentLanguage(SystemLanguage::Unknown);  // no table
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::English);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains("No language data found: Unknown"));
    // Init with a shorter list drops the German table, so the next request for German is refused
    // like one for an unknown language.
    manager_.Init({SystemLanguage::English, SystemLanguage::French}, SystemLanguage::English, config_.get());
    manager_.SetCurrentLanguage(SystemLanguage::German);  // a language left out of the list
    EXPECT_TRUE(log.Contains("No language data found: German"));
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::English);

    manager_.SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "Bonjour");
    // One entry after four requests: repeating the current language and asking for one without a
    // table tell the listeners nothing.
    EXPECT_EQ(heard, (std::vector<SystemLanguage>{SystemLanguage::French}));

    manager_.OnLanguageChanged.Remove(token);
    manager_.SetCurrentLanguage(SystemLanguage::English);
    // The switch back to English is a real change, so the count stays at 1 only because the
    // listener was removed.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LocalizationManagerTest, InitChangesTheLanguageSilently) {
    int heard = 0;
    manager_.OnLanguageChanged.Add([&](SystemLanguage) { ++heard; });
    manager_.Init({SystemLanguage::English, SystemLanguage::Vietnamese}, SystemLanguage::Vietnamese,
                  config_.get());
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::Vietnamese);
    // The language went from English to Vietnamese, yet no listener was called; only
    // SetCurrentLanguage announces.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(LocalizationManager::SupportedLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Vietnamese}));
    // Only the listed languages have tables now.
    manager_.SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(manager_.CurrentLanguage(), SystemLanguage::Vietnamese);
}

TEST_F(LocalizationManagerTest, DefaultOutsideTheListHasNoTableUntilAListedLanguageIsSet) {
    // Init takes the default language as given, even when it is not listed. French is then current
    // without a table, so lookups find nothing until a listed language is set.
    manager_.Init({SystemLanguage::English}, SystemLanguage::French, config_.get());
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "<STRING_HELLO>");
    manager_.SetCurrentLanguage(SystemLanguage::English);
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "Hello");
}

TEST_F(LocalizationManagerTest, LanguageWithoutRecordMemberGetsAnEmptyTable) {
    manager_.Init({SystemLanguage::English, SystemLanguage::Unknown}, SystemLanguage::Unknown, config_.get());
    // Being listed is enough to have a table, even an empty one, so HasLanguage does not promise
    // any texts.
    EXPECT_TRUE(manager_.HasLanguage(SystemLanguage::Unknown));
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "<STRING_HELLO>");
}

TEST_F(LocalizationManagerTest, WithoutATableEveryKeyShowsInBrackets) {
    // A null config is allowed: lookups then miss every key, and the empty key still gives the
    // empty text.
    manager_.Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, nullptr);
    EXPECT_EQ(manager_.GetString("STRING_HELLO"), "<STRING_HELLO>");
    EXPECT_EQ(manager_.GetString(""), "");
}

TEST_F(LocalizationManagerTest, ListenerMayRemoveItselfWhileBeingTold) {
    int first = 0, second = 0;
    // Declared before Add so that the lambda can capture it by reference; it gets its value before
    // any language change calls the listener.
    engine::Event<SystemLanguage>::Token token = 0;
    token = manager_.OnLanguageChanged.Add([&](SystemLanguage) {
        ++first;
        manager_.OnLanguageChanged.Remove(token);
    });
    manager_.OnLanguageChanged.Add([&](SystemLanguage) { ++second; });
    manager_.SetCurrentLanguage(SystemLanguage::French);
    manager_.SetCurrentLanguage(SystemLanguage::English);
    // The first listener hears French and removes itself. The second hears both French and
    // English, so a removal during the call must not make the event skip the listener after it.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// A faulty table and what reading must make of it. Zero records stands for a null config, not for
// an empty one.
struct BadTableCase {
    const char* name;
    std::string text;
    size_t records;            // records read
    std::string expectedLine;  // fragment of the one error line
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const BadTableCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationConfigBadInput : public testing::TestWithParam<BadTableCase> {};

TEST_P(LocalizationConfigBadInput, LogsOneLineAndReadsWhatItCan) {
    const BadTableCase& c = GetParam();
    engine::LogCapture log;
    auto config = LocalizationConfigDataLoader::ReadConfig(c.text, "LocalizationConfig");
    if (c.records == 0) {
        EXPECT_EQ(config, nullptr);
    } else {
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->LocalizationConfigData.size(), c.records);
    }
    // Exactly one line, even where a fault repeats: "englsh" stands in two records of
    // UnknownMemberOnce but is reported once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.expectedLine), std::string::npos) << log.Lines()[0].text;
}

// Record numbers in the messages count from 1. In the deep case the outer object is level 1 and
// the first bracket, at column 28, is level 2, so level 17 begins at column 28 + 15 = 43.
const BadTableCase kBadTables[] = {
    {"NotJson", R"({"LocalizationConfigData": [ {"key": "A"} )", 0,
     "[Config] LocalizationConfig: not valid JSON"},
    {"NoRecordList", R"({"records": []})", 0, R"(no "LocalizationConfigData" list)"},
    {"RecordListNotAList", R"({"LocalizationConfigData": 3})", 0, "should be a list"},
    {"RecordWithoutKey", R"({"LocalizationConfigData": [{"english": "x"}, {"key": "B"}]})", 1,
     R"(record 1: no text "key")"},
    {"RecordNotAnObject", R"({"LocalizationConfigData": [{"key": "A"}, "B"]})", 1,
     "record 2: expected an object"},
    {"NumberAsText", R"({"LocalizationConfigData": [{"key": "A", "english": 5, "french": "cinq"}]})", 1,
     R"(record 1 (A), field "english": expected a text)"},
    {"UnknownMemberOnce",
     R"({"LocalizationConfigData": [{"key": "A", "englsh": "x"}, {"key": "B", "englsh": "y"}]})", 2,
     R"(unknown member "englsh")"},
    {"NestedFarTooDeep",
     "{\"LocalizationConfigData\": " + std::string(100000, '[') + std::string(100000, ']') + "}", 0,
     "[Config] LocalizationConfig: not valid JSON (nested deeper than 16 levels at line 1, column 43)"},
};

// GoogleTest wants these names unique and made of letters, digits or underscores, so the case
// names must keep to that.
INSTANTIATE_TEST_SUITE_P(All, LocalizationConfigBadInput, testing::ValuesIn(kBadTables),
                         [](const testing::TestParamInfo<BadTableCase>& info) { return info.param.name; });

TEST(LocalizationConfigRead, WrongTypedMemberIsReadAsNoTextAndTheRestOfTheRecordStays) {
    engine::LogCapture log;
    auto config = LocalizationConfigDataLoader::ReadConfig(
        R"({"LocalizationConfigData": [{"key": "A", "english": 5, "french": "cinq"}]})",
        "LocalizationConfig");
    ASSERT_NE(config, nullptr);
    LocalizationManager manager;
    manager.Init({SystemLanguage::English, SystemLanguage::French}, SystemLanguage::English, config.get());
    // The record survives without its English text, so the key is known and gives the empty text
    // rather than brackets.
    EXPECT_EQ(manager.GetString("A"), "");
    manager.SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(manager.GetString("A"), "cinq");
    // This test has no fixture, so it restores the shared list itself.
    LocalizationManager::SupportedLanguages() = LocalizationManager::DefaultLanguages();
}

TEST(LocalizationLoader, NamesTheTextResource) {
    EXPECT_EQ(LocalizationConfigDataLoader().ResourcesPath(), "LocalizationConfig");
}

}  // namespace
