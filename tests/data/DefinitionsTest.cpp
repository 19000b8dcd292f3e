// Every definition the game ships, built or read the way the game does, with no error logged: each
// registered template (every Resources path) builds in a scene with the game's managers and lives
// through a frame, and each table under data/Configs, and the localization table, loads. (A warning,
// such as a picture drawn as a placeholder, is allowed.)

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/sound/SoundSO.h"
#include "foundation/tessaro/config/ConfigResources.h"
#include "foundation/tessaro/localization/LocalizationConfig.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/boosters/BoosterConfigSO.h"
#include "gameplay/core/ItemConfigSO.h"
#include "gameplay/core/LanguageConfig.h"
#include "gameplay/items/ItemMatchConfigSO.h"
#include "gameplay/items/ItemSkinConfigSO.h"
#include "gameplay/level/ComboConfig.h"
#include "gameplay/startup/GameComposition.h"
#include "meta/collection/CollectionItemSetConfigSO.h"
#include "meta/dailybonus/DailyBonusConfigSO.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/ChristmasEventMartConfigSO.h"
#include "meta/events/DuckRaceBotConfigSO.h"
#include "meta/events/DuckRaceRewardConfigSO.h"
#include "meta/events/RewardChristmasConfigSO.h"
#include "meta/leaderboard/LeaderboardConfigSO.h"
#include "meta/piggybank/PiggyBankConfigSO.h"
#include "meta/shelf/ShelfConfigSO.h"
#include "meta/spinwheel/SpinWheelConfig.h"
#include "meta/theme/ThemeConfigSO.h"
#include "meta/winstreak/WinStreakConfigSO.h"
#include "platform/store/StoreCatalogue.h"
#include "services/backend/GameServices.h"
#include "services/iap/IAPData.h"
#include "services/iap/ShopConfig.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

namespace fs = std::filesystem;

// Built from the source directory given at compile time, so the tests do not depend on the folder
// they are started from.
const fs::path kData = fs::path(SHELFWISE_SOURCE_DIR) / "data";

// The errors among the captured lines.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    // Returns the texts rather than a count, so that a failed IsEmpty() check prints the errors
    // themselves.
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error, so the caller notices it only when the table fails to read.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedDefinitions : public testing::Test {
protected:
    // A member, so the shipped data is set up before each test body and stays until the body has
    // ended.
    boardtest::ShippedGameData shipped;
};

TEST_F(ShippedDefinitions, EveryTemplateBuildsAndRunsAFrame) {
    engine::Application app;
    // The game as it starts, without a level on the board or a save file.
    GameComposition::Settings settings;
    settings.firstLevel = std::nullopt;
    const GameComposition::Objects game = GameComposition::Compose(settings);
    // The managers get a frame to start before the first template is built among them.
    app.StepFrames(1, 1.0f / 60.0f);
    const std::vector<std::string> paths = engine::Resources::PrefabPaths();
    // The templates register themselves from objects nothing else refers to: whole linking keeps them.
    EXPECT_THAT(paths, testing::Contains("Prefabs/Grids/CellItemView"));
    // Goes through a copy of the paths taken before the first build. All templates share one
    // scene, so each is destroyed and stepped away before the next is built.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A new capture for each template, opened before it is built and read after it is
        // destroyed, so an error at any point of its life is counted against the right path.
        engine::LogCapture log;
        engine::GameObject* built = engine::Resources::Instantiate(path);
        // Fatal, because the steps below need the object; the trace above names the template that
        // could not be built.
        ASSERT_NE(built, nullptr);
        app.StepFrames(2, 1.0f / 60.0f);
        engine::Destroy(built);
        // This frame carries out the destruction while the capture is still open, so errors logged
        // on the way out are seen too.
        app.StepFrames(1, 1.0f / 60.0f);
        EXPECT_THAT(Errors(log), testing::IsEmpty());
    }
    engine::Destroy(game.main);
    app.StepFrames(1, 1.0f / 60.0f);
}

// How the game reads each table file under data/Configs (by file name without ".json"). A table file
// that is not in this list fails the test below, so a new table is read here from its first day.
struct TableReader {
    // Compared with the file name without its extension, so the spelling must match the file
    // exactly.
    const char* name;
    // Reads the file's text; false when the game would be left without the table's rows.
    std::function<bool(const std::string& text, const std::string& source)> read;
};

// Does not look at refused rows. It also serves the readers that only need the items to check
// another table; the reader of ItemConfig itself adds that check.
bool ReadItems(const std::string& text, const std::string& source, ItemConfigSO& items) {
    return items.LoadFromText(text, source) && !items.Datas().empty();
}

// A table read by the one table reader alone: every row reads, and there is at least one.
template <class Table>
bool ReadSheet(const std::string& text, const std::string& source) {
    // The table is local and thrown away. A reader that wants to look at the rows as well has to
    // load the text a second time into a table of its own.
    Table table;
    // Refusals() is asked apart from the result of the load, so that a table in which only some
    // rows were refused fails as well.
    return table.LoadFromText(text, source) && !table.Datas().empty() && table.Refusals().empty();
}

// The list is built on the first call and shared after that, so the reference stays valid for the
// rest of the run. The readers keep no state: each call loads fresh tables, so the order of the
// files does not matter.
const std::vector<TableReader>& Readers() {
    static const std::vector<TableReader> readers = {
        {"ItemConfig",
         [](const std::string& text, const std::string& source) {
             ItemConfigSO items;
             return ReadItems(text, source, items) && items.Refusals().empty();
         }},
        {"LevelConfig",
         [](const std::string& text, const std::string& source) {
             ItemConfigSO items;
             // Levels are read against the items, so the item table must load first; if it fails,
             // so does this reader.
             if (!ReadItems(ReadFile(kData / "Configs/ItemConfig.json"), "Configs/ItemConfig", items))
                 return false;
             LevelConfigSO levels;
             return levels.LoadFromText(text, source, items) && !levels.Datas().empty() &&
                    levels.Refusals().empty();
         }},
        {"BoosterConfig", ReadSheet<BoosterConfigSO>},
        {"CollectionItemSkinConfig", ReadSheet<CollectionItemSkinConfigSO>},
        {"ComboConfig", ReadSheet<ComboConfig>},
        {"DailyBonusConfig",
         [](const std::string& text, const std::string& source) {
             DailyBonusConfigSO days;
             // Asks for the checked days rather than the raw rows, so a table that loads but
             // yields no checked day fails.
             return days.LoadFromText(text, source) && days.Refusals().empty() && !days.CheckedDays().empty();
         }},
        {"RewardChristmasConfig", ReadSheet<RewardChristmasConfigSO>},
        {"ChristmasEventMartConfig",
         [](const std::string& text, const std::string& source) {
             // The mart shows each row's price, and on sale the "_sale" product's, with no fallback.
             ChristmasEventMartConfigSO mart;
             IAPConfigSO products;
             // ReadSheet comes first for the refused and empty cases, then the same text is loaded
             // again for the check of its rows. Several readers below work in this way.
             if (!ReadSheet<ChristmasEventMartConfigSO>(text, source) || !mart.LoadFromText(text, source) ||
                 !products.LoadTable(IAPConfigSO::PATH))
                 return false;
             return std::all_of(mart.Datas().begin(), mart.Datas().end(), [&](const EventMartData& row) {
                 // A row "x" with a salePercent of 0 needs only the product "x"; with 30 it needs
                 // both "x" and "x_sale".
                 return products.Get(row.id) && (row.salePercent <= 0 || products.Get(row.id + "_sale"));
             });
         }},
        {"LeaderboardConfig",
         [](const std::string& text, const std::string& source) {
             // A level's win lifts a new player past a few rivals: the lowest start at a few stars.
             LeaderboardConfigSO rivals;
             if (!ReadSheet<LeaderboardConfigSO>(text, source) || !rivals.LoadFromText(text, source))
                 return false;
             // The rows counted below are those that Init() prepares, so it must run after the
             // load.
             rivals.Init();
             const auto& rows = rivals.LeaderboardDataDic();
             const size_t within = std::count_if(rows.begin(), rows.end(),
                                                 [](const LeaderboardItemData& r) { return r.star <= 20; });
             // At least thirty rivals, with as many after Init() as were read, so that none was
             // lost on the way; three or more of them must have at most 20 stars.
             return rows.size() >= 30 && rows.size() == rivals.Datas().size() && within >= 3;
         }},
        {"PiggyBankConfig", ReadSheet<PiggyBankConfigSO>},
        {"DuckRaceBotConfig",
         [](const std::string& text, const std::string& source) {
             DuckRaceBotConfigSO bots;
             // ShortTypes() must name no type at all for the bot table to pass.
             return ReadSheet<DuckRaceBotConfigSO>(text, source) && bots.LoadFromText(text, source) &&
                    DuckRaceBotConfigSO::ShortTypes(bots.Datas()).empty();
         }},
        {"DuckRaceRewardConfig",
         [](const std::string& text, const std::string& source) {
             DuckRaceRewardConfigSO ranks;
             if (!ReadSheet<DuckRaceRewardConfigSO>(text, source) || !ranks.LoadFromText(text, source))
                 return false;
             // all_of is true for an empty range, but ReadSheet has already turned away a table
             // without rows.
             return std::all_of(ranks.Datas().begin(), ranks.Datas().end(),
                                [](const DuckRaceRewardData& row) { return !row.rewards.empty(); });
         }},
        {"ChristmasEventSettings",
         [](const std::string& text, const std::string&) {
             engine::DateTime end;
             // Only whether a date could be read counts here; the date itself is dropped.
             return ChristmasEventManager::ReadEventEndDate(text, end);
         }},
        {"SpinWheelConfig",
         [](const std::string& text, const std::string&) {
             // The wheel is read from two files together. This reader takes the rows it was given
             // and fetches the settings from disk, and the next does the reverse, so a fault in
             // either file fails both.
             return SpinWheelConfigSO::Read(text, ReadFile(kData / "Configs/SpinWheelSettings.json"))
                 .has_value();
         }},
        {"SpinWheelSettings",
         [](const std::string& text, const std::string&) {
             return SpinWheelConfigSO::Read(ReadFile(kData / "Configs/SpinWheelConfig.json"), text)
                 .has_value();
         }},
        {"ItemSkinConfig", ReadSheet<ItemSkinConfigSO>},
        {"ItemMatchConfig",
         [](const std::string& text, const std::string& source) {
             // Every item of the item table counts towards a collection.
             ItemConfigSO items;
             ItemMatchConfigSO matches;
             if (!ReadItems(ReadFile(kData / "Configs/ItemConfig.json"), "Configs/ItemConfig", items) ||
                 !ReadSheet<ItemMatchConfigSO>(text, source) || !matches.LoadFromText(text, source))
                 return false;
             // Init() has to come before the lookups by item id below.
             matches.Init();
             // Goes from the items to the matches, so an item without a match fails, while a match
             // for an unknown item is not looked for here.
             return std::all_of(items.ItemIds().begin(), items.ItemIds().end(), [&](const std::string& id) {
                 return matches.GetItemMatchData(id) != nullptr;
             });
         }},
        {"CollectionItemSetConfig",
         [](const std::string& text, const std::string& source) {
             ItemMatchConfigSO matches;
             CollectionItemSetConfigSO sets;
             // The matches come through the game's own path for that table, not from the text
             // given, which holds only the sets.
             if (!matches.Load(ItemMatchConfigSO::PATH) ||
                 !ReadSheet<CollectionItemSetConfigSO>(text, source) || !sets.LoadFromText(text, source))
                 return false;
             // The matches are prepared first because the sets are then built from them.
             matches.Init();
             sets.Init(matches);
             const auto& all = sets.ItemSetConfig().Entries();
             const bool oneOfFour = std::any_of(
                 all.begin(), all.end(), [](const auto& entry) { return entry.second.itemSet.size() == 4; });
             // At least seven sets, one for each row read, so a row that Init() leaves out makes
             // the counts differ. At least one set must have exactly four items.
             return all.size() >= 7 && all.size() == sets.Datas().size() && oneOfFour;
         }},
        {"WinStreakConfig",
         [](const std::string& text, const std::string& source) {
             WinStreakConfigSO milestones;
             if (!ReadSheet<WinStreakConfigSO>(text, source) || !milestones.LoadFromText(text, source))
                 return false;
             // Counted before Init(), which works on the same table: if it dropped one of five
             // rows, 4 would be compared with 5 and the reader would fail.
             const size_t rows = milestones.Datas().size();
             milestones.Init();
             return milestones.Datas().size() == rows;
         }},
        {"ShelfConfig",
         [](const std::string& text, const std::string& source) {
             ShelfConfigSO shelves;
             // Init() reports failure of its own, so it is part of the condition and runs only
             // once the rows are loaded.
             if (!ReadSheet<ShelfConfigSO>(text, source) || !shelves.LoadFromText(text, source) ||
                 !shelves.Init())
                 return false;
             const auto& rows = shelves.Datas();
             const auto priced = std::count_if(rows.begin(), rows.end(),
                                               [](const ShelfData& r) { return r.unlockPrice > 0; });
             const bool noted =
                 std::any_of(rows.begin(), rows.end(), [](const ShelfData& r) { return !r.note.empty(); });
             // The shelf with id "1" must cost nothing, at least two shelves must have a price,
             // and at least one must carry a note.
             return shelves.GetShelfData("1")->unlockPrice == 0 && priced >= 2 && noted;
         }},
        {"ThemeConfig",
         [](const std::string& text, const std::string& source) {
             ThemeConfigSO themes;
             if (!ReadSheet<ThemeConfigSO>(text, source) || !themes.LoadFromText(text, source) ||
                 !themes.Init())
                 return false;
             const auto& rows = themes.Datas();
             // A jigsaw theme that is still marked as coming soon does not count towards the two
             // that are needed.
             const auto jigsaws = std::count_if(
                 rows.begin(), rows.end(), [](const ThemeData& r) { return r.isJigSaw && !r.isComingSoon; });
             const bool soon =
                 std::any_of(rows.begin(), rows.end(), [](const ThemeData& r) { return r.isComingSoon; });
             return jigsaws >= 2 && soon;
         }},
        {"LanguageConfig", ReadSheet<LanguageConfig>},
        {"IAPConfig", ReadSheet<IAPConfigSO>},
        {"ShopConfig",
         [](const std::string& text, const std::string& source) {
             IAPConfigSO products;
             // The products are loaded first because the shop table is read against them; && keeps
             // the shop from being read if they fail.
             return products.LoadTable(IAPConfigSO::PATH) &&
                    ShopConfig().LoadFromText(text, source, products);
         }},
        {"StoreCatalogue",
         [](const std::string& text, const std::string& source) {
             return platform::StoreCatalogue::Parse(text, source).has_value();
         }},
        {"GameServicesSettings",
         [](const std::string& text, const std::string&) {
             return GameServices::LoadDeploymentSettings(text);
         }},
        {"SoundConfig",
         [](const std::string& text, const std::string& source) {
             // The loader's result has no separate success flag here, so an empty table stands for
             // failure.
             return !molvane::LoadSoundTable(text, source).empty();
         }},
    };
    return readers;
}

// Checks in both directions: each table file must have a reader, and each reader must have met its
// file. Adding, renaming or removing a table therefore means changing Readers() as well.
TEST_F(ShippedDefinitions, EveryTableUnderConfigsLoads) {
    std::set<std::string> read;
    // Looks at the folder itself and not into folders below it.
    for (const auto& entry : fs::directory_iterator(kData / "Configs")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE("Configs/" + name);
        const auto& readers = Readers();
        auto reader = std::find_if(readers.begin(), readers.end(),
                                   [&](const TableReader& r) { return name == r.name; });
        if (reader == readers.end()) {
            // Not fatal, so the remaining tables are still read and one run names all that lack a
            // reader.
            ADD_FAILURE() << "no reader for this table: add the way the game reads it to Readers()";
            continue;
        }
        engine::LogCapture log;
        // Errors are checked separately on the next line, because a reader can return true
        // although something was logged on the way.
        EXPECT_TRUE(reader->read(ReadFile(entry.path()), "Configs/" + name));
        EXPECT_THAT(Errors(log), testing::IsEmpty());
        // Recorded even if the read failed, so that the last check reports only readers whose file
        // was not there.
        read.insert(name);
    }
    // Each reader of the list has its table shipped (a renamed file is not silently left unread).
    for (const TableReader& reader : Readers()) EXPECT_TRUE(read.count(reader.name)) << reader.name;
}

TEST_F(ShippedDefinitions, TheLocalizationTableLoads) {
    engine::LogCapture log;
    const auto text = tessaro::config::ConfigResources::LoadText("LocalizationConfig");
    // Each stage is needed by the next: the text is dereferenced to parse it and the parsed value
    // to fill the table, so a failed stage ends the test.
    ASSERT_TRUE(text);
    const auto json = tessaro::config::ConfigResources::ParseJson(*text, "LocalizationConfig");
    ASSERT_TRUE(json);
    tessaro::localization::LocalizationConfig table;
    EXPECT_TRUE(table.ReadJson(*json, "LocalizationConfig"));
    EXPECT_FALSE(table.LocalizationConfigData.empty());
    EXPECT_THAT(Errors(log), testing::IsEmpty());
}

// The names that the collection and skin screens show: one for each shelf skin, item set, theme
// and shelf note of the tables, in every language.
TEST_F(ShippedDefinitions, EveryShelfSkinItemSetAndThemeHasANameInEveryLanguage) {
    const auto text = tessaro::config::ConfigResources::LoadText("LocalizationConfig");
    ASSERT_TRUE(text);
    const auto json = tessaro::config::ConfigResources::ParseJson(*text, "LocalizationConfig");
    ASSERT_TRUE(json);
    tessaro::localization::LocalizationConfig table;
    ASSERT_TRUE(table.ReadJson(*json, "LocalizationConfig"));
    // Keys are gathered from all three tables first and then looked up by one loop, so another
    // table of names needs only its own lines here.
    std::vector<std::string> keys;
    ShelfConfigSO shelves;
    ASSERT_TRUE(shelves.Load(ShelfConfigSO::PATH));
    for (const ShelfData& row : shelves.Datas()) {
        // The key is made from the row's id: a shelf "3" needs "STRING_SHELF_SKIN_3".
        keys.push_back("STRING_SHELF_SKIN_" + row.id);
        // A note is itself a localization key and is used as it stands; an empty one means the
        // shelf has no note and needs no text.
        if (!row.note.empty()) keys.push_back(row.note);
    }
    CollectionItemSetConfigSO sets;
    ASSERT_TRUE(sets.Load(CollectionItemSetConfigSO::PATH));
    for (const CollectionItemSetData& row : sets.Datas()) keys.push_back("STRING_COLLECTION_" + row.id);
    ThemeConfigSO themes;
    ASSERT_TRUE(themes.Load(ThemeConfigSO::PATH));
    for (const ThemeData& row : themes.Datas()) keys.push_back("STRING_THEME_" + row.id);
    // Names of the members of a localization row. A language added to the table is checked only
    // once it is listed here too.
    const char* languages[] = {"english", "vietnamese", "japanese", "french",  "chinese",    "danish",
                               "korean",  "german",     "italian",  "spanish", "portuguese", "russian"};
    for (const std::string& key : keys) {
        auto row = std::find_if(table.LocalizationConfigData.begin(), table.LocalizationConfigData.end(),
                                [&](const auto& r) { return r.key == key; });
        // Fatal, since the row is used below: the first key without a row ends the test, while a
        // missing language is only recorded and the loop goes on.
        ASSERT_NE(row, table.LocalizationConfigData.end()) << key;
        for (const char* language : languages) {
            const auto* text = row->Member(language);
            // Three cases fail alike: the row has no member of that name, the member holds no
            // value, or its text is empty.
            EXPECT_TRUE(text && *text && !(*text)->empty()) << key << " in " << language;
        }
    }
}

}  // namespace
