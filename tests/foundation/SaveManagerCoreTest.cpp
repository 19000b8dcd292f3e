/*
 * Tests SaveManagerCore on real files in a temporary folder. FakeSaveable modules are registered,
 * changed and saved, and a second manager over the same folder plays the next start of the game
 * and loads them. The save is one JSON file with a list of keys and a list of JSON texts,
 * scrambled with the device id, beside a backup holding the previous save. The tests cover the
 * file's shape, fallback to the backup, failed writes, damaged files, and the moments that trigger
 * a save: timer, pause, loss of focus and quit.
 */
#include "foundation/molvane/save/SaveManagerCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "tests/foundation/SaveTestSupport.h"

using molvane::SaveManagerCore;
using molvane::SaveStorage;
using savetest::FakeSaveable;
using savetest::ReadBytes;
using savetest::TempFolder;
using savetest::WriteBytes;

namespace {

// Our own reading of the scrambled file: XOR every byte with the key's UTF-8 bytes, in turn.
std::string Unscramble(const std::string& bytes, const std::string& key) {
    // The loop below takes a remainder by the key's length, so an empty key has to leave here; it
    // means plain text.
    if (key.empty()) return bytes;
    std::string out(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // XOR undoes itself: '{' is 0x7B, a key byte 'a' is 0x61 and gives 0x1A, and 0x1A with
        // 0x61 gives 0x7B again. The index counts bytes, not characters, and starts over at the
        // end of the key.
        out[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                   static_cast<unsigned char>(key[i % key.size()]));
    }
    return out;
}

// Managers made by one fixture share its folder and its clock, so making another one acts like a
// restart on the same files.
class SaveManagerCoreTest : public ::testing::Test {
protected:
    // The letters outside ASCII take more than one byte each, so a key walked by characters
    // instead of bytes would give another file.
    static constexpr const char* kDeviceId = "5f0c-idé-ключ";

    // The clock lambda reads now through this, so a manager must not be used after the fixture is
    // gone.
    std::unique_ptr<SaveManagerCore> MakeManager(std::string deviceId = kDeviceId) {
        auto manager =
            std::make_unique<SaveManagerCore>(folder.path(), std::move(deviceId), [this] { return now; });
        manager->Storage().SetSyncToDisk(false);
        return manager;
    }
    std::filesystem::path MainFile() const { return folder.path() / "Save" / "mwovjtpamcjaytifnhyqlbprths"; }
    std::filesystem::path BackupFile() const {
        return folder.path() / "Save" / "_mwovjtpamcjaytifnhyqlbprths";
    }
    // parse throws when the unscrambled bytes are not JSON, which ends the test as a failure.
    nlohmann::json DecodedMain(const std::string& key = kDeviceId) const {
        return nlohmann::json::parse(Unscramble(ReadBytes(MainFile()), key));
    }

    TempFolder folder;
    // Seconds on the manager's clock; they pass only when a test sets them.
    double now = 0;
};

TEST_F(SaveManagerCoreTest, FileIsScrambledCompactJsonWithTheThreeLists) {
    auto manager = MakeManager();
    FakeSaveable ads("GameAds", {{"removeAds", false}});
    FakeSaveable user("UserData", {{"stage", 12}, {"name", "Mai \"Q\" \\ ü"}});
    manager->RegisterSaveData(&ads);
    manager->RegisterSaveData(&user);
    // Only one module has changed, yet the file must hold both: a save writes every registered
    // module.
    user.Change("coin", 350);
    ASSERT_TRUE(manager->Save());

    const std::string bytes = ReadBytes(MainFile());
    const std::string text = Unscramble(bytes, kDeviceId);
    // Each entry of _values is JSON text inside a JSON string, so quotes are escaped twice: a " in
    // the name is \" in the record and \\\" in the file. Members keep the order in which they were
    // added, with coin last.
    EXPECT_EQ(
        text,
        R"({"_keyValues":["GameAds","UserData"],"_keys":["GameAds","UserData"],)"
        R"("_values":["{\"removeAds\":false}","{\"stage\":12,\"name\":\"Mai \\\"Q\\\" \\\\ ü\",\"coin\":350}"]})");
    // The bytes on disk are not the text itself, and no byte-order mark leads it.
    EXPECT_NE(bytes, text);
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    // The first save has no earlier file to keep as a backup.
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

TEST_F(SaveManagerCoreTest, AllNineteenGameKeysAreWrittenInRegistrationOrder) {
    auto manager = MakeManager();
    std::vector<std::unique_ptr<FakeSaveable>> modules;
    for (const std::string& key : savetest::GameSaveKeys()) {
        // Each module stores its own key as its value, so two swapped entries would show up in the
        // loop at the end.
        modules.push_back(std::make_unique<FakeSaveable>(key, nlohmann::ordered_json{{"k", key}}));
        manager->RegisterSaveData(modules.back().get());
    }
    // One change is enough to write all nineteen, and no changed flag may be left set afterwards.
    modules[7]->Change("day", 3);
    ASSERT_TRUE(manager->Save());

    nlohmann::json root = DecodedMain();
    std::vector<std::string> members;
    for (auto it = root.begin(); it != root.end(); ++it) members.push_back(it.key());
    // nlohmann::json sorts members, so check the order on the text itself.
    const std::string text = Unscramble(ReadBytes(MainFile()), kDeviceId);
    EXPECT_LT(text.find("\"_keyValues\""), text.find("\"_keys\""));
    EXPECT_LT(text.find("\"_keys\""), text.find("\"_values\""));
    EXPECT_EQ(members.size(), 3u);
    EXPECT_EQ(root["_keyValues"].get<std::vector<std::string>>(), savetest::GameSaveKeys());
    EXPECT_EQ(root["_keys"].get<std::vector<std::string>>(), savetest::GameSaveKeys());
    ASSERT_EQ(root["_values"].size(), 19u);
    for (size_t i = 0; i < 19; ++i) {
        EXPECT_EQ(nlohmann::json::parse(root["_values"][i].get<std::string>())["k"],
                  savetest::GameSaveKeys()[i]);
        EXPECT_FALSE(modules[i]->DataChanged()) << savetest::GameSaveKeys()[i];
    }
}

TEST_F(SaveManagerCoreTest, NothingChangedWritesNothing) {
    auto manager = MakeManager();
    FakeSaveable user("UserData", {{"stage", 1}});
    manager->RegisterSaveData(&user);
    // False here means that there was nothing to write, not that a write failed.
    EXPECT_FALSE(manager->Save());
    EXPECT_FALSE(std::filesystem::exists(MainFile()));

    user.Change("stage", 2);
    ASSERT_TRUE(manager->Save());
    const std::string before = ReadBytes(MainFile());
    // The time stamp catches a rewrite with the same bytes, which comparing the contents would
    // miss.
    const auto stamp = std::filesystem::last_write_time(MainFile());
    EXPECT_FALSE(manager->Save());
    manager->OnApplicationQuit();
    EXPECT_EQ(ReadBytes(MainFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(MainFile()), stamp);
    // A second write would have turned the first file into a backup.
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

TEST_F(SaveManagerCoreTest, RoundTripHandsEveryModuleItsTextThenNotifiesAll) {
    {
        auto writer = MakeManager();
        FakeSaveable a("GameAds", {{"x", 1}});
        FakeSaveable b("UserData", {{"stage", 40}});
        writer->RegisterSaveData(&a);
        writer->RegisterSaveData(&b);
        b.Change("coin", 9);
        ASSERT_TRUE(writer->Save());
    }
    auto reader = MakeManager();
    FakeSaveable a("GameAds");
    FakeSaveable b("UserData");
    FakeSaveable fresh("ShelfManager");  // not in the file
    reader->RegisterSaveData(&a);
    reader->RegisterSaveData(&b);
    reader->RegisterSaveData(&fresh);
    reader->Load();
    EXPECT_EQ(reader->LastLoadSource(), SaveStorage::Source::Main);
    EXPECT_EQ(a.received, std::vector<std::string>{R"({"x":1})"});
    EXPECT_EQ(b.received, std::vector<std::string>{R"({"stage":40,"coin":9})"});
    // A module the file does not know still gets a call, with an empty text, so it can start from
    // its defaults.
    EXPECT_EQ(fresh.received, std::vector<std::string>{""});
    for (const FakeSaveable* m : {&a, &b, &fresh}) EXPECT_EQ(m->allLoadedCount, 1);

    FakeSaveable quiet("GameAds");
    auto silent = MakeManager();
    silent->RegisterSaveData(&quiet);
    // Passing false hands out the texts but leaves out the notice that all modules are loaded.
    silent->Load(false);
    EXPECT_EQ(quiet.received.size(), 1u);
    EXPECT_EQ(quiet.allLoadedCount, 0);
}

TEST_F(SaveManagerCoreTest, RegisteringAKeyAgainKeepsItsPlaceAndTakesTheNewModule) {
    auto manager = MakeManager();
    FakeSaveable first("GameAds", {{"who", "first"}});
    FakeSaveable user("UserData", {{"stage", 3}});
    FakeSaveable second("GameAds", {{"who", "second"}});
    manager->RegisterSaveData(&first);
    manager->RegisterSaveData(&user);
    // Takes over the slot of first, so GameAds stays ahead of UserData in the file.
    manager->RegisterSaveData(&second);
    EXPECT_EQ(manager->RegisteredCount(), 2u);
    first.Change("who", "first, changed");  // no longer registered: not a reason to save
    EXPECT_FALSE(manager->Save());
    second.Change("n", 1);
    ASSERT_TRUE(manager->Save());
    nlohmann::json root = DecodedMain();
    EXPECT_EQ(root["_keys"], nlohmann::json({"GameAds", "UserData"}));
    EXPECT_EQ(root["_values"][0], R"({"who":"second","n":1})");
}

struct KeyCase {
    const char* name;
    std::string writeKey;
    std::string readKey;
    bool readable;
};

class SaveManagerKeyTest : public SaveManagerCoreTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaveManagerKeyTest, FileReadsBackOnlyWithTheSameIdentifier) {
    const KeyCase& c = GetParam();
    {
        auto writer = MakeManager(c.writeKey);
        FakeSaveable user("UserData", {{"stage", 77}});
        writer->RegisterSaveData(&user);
        user.Change("coin", 5);
        ASSERT_TRUE(writer->Save());
    }
    if (c.writeKey.empty()) {
        // With no key the scrambling changes nothing, and the file can be compared as it is.
        EXPECT_EQ(ReadBytes(MainFile()), R"({"_keyValues":["UserData"],"_keys":["UserData"],)"
                                         R"("_values":["{\"stage\":77,\"coin\":5}"]})");
    }
    engine::LogCapture log;
    auto reader = MakeManager(c.readKey);
    FakeSaveable user("UserData");
    FakeSaveable other("GameAds");
    reader->RegisterSaveData(&user);
    reader->RegisterSaveData(&other);
    reader->Load();
    ASSERT_EQ(user.received.size(), 1u);
    if (c.readable) {
        EXPECT_EQ(user.received[0], R"({"stage":77,"coin":5})");
    } else {
        // A file that cannot be read is treated like a missing one: the module gets an empty text
        // and the load still finishes with its notice.
        EXPECT_EQ(user.received[0], "");
        EXPECT_EQ(reader->LastLoadSource(), SaveStorage::Source::None);
        EXPECT_TRUE(log.Contains("mwovjtpamcjaytifnhyqlbprths"));
    }
    EXPECT_EQ(other.received, std::vector<std::string>{""});
    EXPECT_EQ(user.allLoadedCount, 1);
    EXPECT_EQ(other.allLoadedCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveManagerKeyTest,
                         ::testing::Values(KeyCase{"Same", "a1b2-c3", "a1b2-c3", true},
                                           KeyCase{"Other", "a1b2-c3", "ffff-0000", false},
                                           KeyCase{"EmptyIsPlain", "", "", true},
                                           KeyCase{"PlainReadWithKey", "", "a1b2-c3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each damage leaves the main file unusable; the backup (the previous save) is loaded instead.
struct DamageCase {
    const char* name;
    // Runs after two saves, when the main file holds stage 11 and the backup stage 10.
    std::function<void(const std::filesystem::path& main)> damage;
};

class SaveManagerBackupTest : public SaveManagerCoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveManagerBackupTest, UnusableMainFileFallsBackToTheBackupAndNeverOverwritesIt) {
    {
        auto writer = MakeManager();
        FakeSaveable user("UserData", {{"stage", 1}});
        writer->RegisterSaveData(&user);
        user.Change("stage", 10);
        ASSERT_TRUE(writer->Save());  // becomes the backup
        user.Change("stage", 11);
        ASSERT_TRUE(writer->Save());  // the main file
    }
    GetParam().damage(MainFile());
    const std::string goodBackup = ReadBytes(BackupFile());

    auto manager = MakeManager();
    FakeSaveable user("UserData");
    manager->RegisterSaveData(&user);
    manager->Load();
    EXPECT_EQ(manager->LastLoadSource(), SaveStorage::Source::Backup);
    ASSERT_EQ(user.received.size(), 1u);
    // The save from before the last one: stage 11 is lost with the main file.
    EXPECT_EQ(user.received[0], R"({"stage":10})");

    // The next save writes a fresh main file and leaves the good backup alone...
    std::error_code ec;
    // Only the NotAFile damage leaves a folder here; a file cannot take that name until it is
    // gone.
    if (std::filesystem::is_directory(MainFile(), ec)) std::filesystem::remove_all(MainFile());
    user.Change("stage", 12);
    ASSERT_TRUE(manager->Save());
    // Moving the unusable main file over the backup at this point would destroy the last good
    // save, so this one save leaves the backup as it is.
    EXPECT_EQ(ReadBytes(BackupFile()), goodBackup);
    EXPECT_EQ(DecodedMain()["_values"][0], R"({"stage":12})");
    // ...and from then on the backup follows the main file again.
    user.Change("stage", 13);
    ASSERT_TRUE(manager->Save());
    // The main file with stage 12 is readable, so it became the backup when stage 13 was written.
    EXPECT_EQ(nlohmann::json::parse(Unscramble(ReadBytes(BackupFile()), kDeviceId))["_values"][0],
              R"({"stage":12})");
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SaveManagerBackupTest,
    ::testing::Values(DamageCase{"Deleted", [](const auto& main) { std::filesystem::remove(main); }},
                      DamageCase{"Garbage",
                                 [](const auto& main) { WriteBytes(main, "\x01\x02garbage\xff"); }},
                      DamageCase{"Truncated",
                                 [](const auto& main) {
                                     // The first half still unscrambles correctly, but the JSON
                                     // breaks off in the middle.
                                     std::string bytes = ReadBytes(main);
                                     WriteBytes(main, bytes.substr(0, bytes.size() / 2));
                                 }},
                      DamageCase{"Empty", [](const auto& main) { WriteBytes(main, ""); }},
                      DamageCase{"NotAFile",
                                 [](const auto& main) {
                                     // The folder can only be made once the file with the same
                                     // name is gone.
                                     std::filesystem::remove(main);
                                     std::filesystem::create_directory(main);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerCoreTest, FailedWriteKeepsEveryChangedFlagAndTheFiles) {
    auto manager = MakeManager();
    FakeSaveable a("GameAds", {{"v", 1}});
    FakeSaveable b("UserData", {{"v", 1}});
    manager->RegisterSaveData(&a);
    manager->RegisterSaveData(&b);
    b.Change("v", 2);
    ASSERT_TRUE(manager->Save());
    const std::string main = ReadBytes(MainFile());

    // A folder where the temporary file must go makes the write fail, even for a privileged user.
    const auto blocker = folder.path() / "Save" / "mwovjtpamcjaytifnhyqlbprths.tmp";
    std::filesystem::create_directory(blocker);
    b.Change("v", 3);
    {
        engine::LogCapture log;
        EXPECT_FALSE(manager->Save());
        EXPECT_TRUE(log.Contains("mwovjtpamcjaytifnhyqlbprths.tmp"));
    }
    EXPECT_TRUE(b.DataChanged());
    EXPECT_EQ(ReadBytes(MainFile()), main);
    // The main file is not moved to the backup until the new text has been written to the
    // temporary file.
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));

    // The next save tries again, with no new change needed.
    std::filesystem::remove(blocker);
    ASSERT_TRUE(manager->Save());
    EXPECT_FALSE(b.DataChanged());
    EXPECT_EQ(DecodedMain()["_values"][1], R"({"v":3})");
    // The earlier main file was kept through the failed try and is now the backup.
    EXPECT_EQ(ReadBytes(BackupFile()), main);
}

TEST_F(SaveManagerCoreTest, SaveFolderThatCannotBeMadeFailsTheSave) {
    WriteBytes(folder.path() / "Save", "a file where the folder belongs");
    auto manager = MakeManager();
    FakeSaveable user("UserData");
    manager->RegisterSaveData(&user);
    user.Change("v", 1);
    engine::LogCapture log;
    EXPECT_FALSE(manager->Save());
    EXPECT_TRUE(user.DataChanged());
    // One message for one failed save, not one per step.
    EXPECT_EQ(log.Count("[SaveManager]"), 1);
}

TEST_F(SaveManagerCoreTest, ModuleThatCannotBeWrittenFailsTheSaveWithoutTouchingTheFile) {
    auto manager = MakeManager();
    FakeSaveable a("GameAds", {{"v", 1}});
    FakeSaveable b("UserData", {{"v", 1}});
    manager->RegisterSaveData(&a);
    manager->RegisterSaveData(&b);
    a.Change("v", 2);
    ASSERT_TRUE(manager->Save());
    const std::string main = ReadBytes(MainFile());

    a.Change("v", 3);
    // b has not changed, but a save asks every module for its data, so b alone can stop it.
    b.throwOnGetData = true;
    engine::LogCapture log;
    EXPECT_FALSE(manager->Save());
    EXPECT_TRUE(log.Contains("\"UserData\""));
    // Flags are cleared only after a successful write, so the change in a is not lost.
    EXPECT_TRUE(a.DataChanged());
    EXPECT_EQ(ReadBytes(MainFile()), main);

    b.throwOnGetData = false;
    EXPECT_TRUE(manager->Save());
}

TEST_F(SaveManagerCoreTest, ModuleThatCannotReadItsTextStartsFromDefaultsAndTheRestStillLoad) {
    // A hand-made file whose middle module holds text that is not JSON.
    const std::string text = R"({"_keyValues":[],"_keys":["GameAds","UserData","ShelfManager"],)"
                             R"("_values":["{\"a\":1}","{not json","{\"s\":2}"]})";
    std::filesystem::create_directories(MainFile().parent_path());
    std::string bytes = text;
    // Scrambles in place, so the manager reads the text as if it had saved it.
    SaveStorage::SimpleEncrypt(bytes, kDeviceId);
    WriteBytes(MainFile(), bytes);

    auto manager = MakeManager();
    FakeSaveable a("GameAds"), broken("UserData"), c("ShelfManager");
    manager->RegisterSaveData(&a);
    manager->RegisterSaveData(&broken);
    manager->RegisterSaveData(&c);
    engine::LogCapture log;
    manager->Load();
    EXPECT_EQ(log.Count("\"UserData\""), 1);
    // The bad text comes first and then an empty one, which puts the module back to its defaults.
    EXPECT_EQ(broken.received, (std::vector<std::string>{"{not json", ""}));
    EXPECT_EQ(broken.record(), nlohmann::ordered_json::object());
    EXPECT_EQ(c.received, std::vector<std::string>{R"({"s":2})"});
    for (const FakeSaveable* m : {&a, &broken, &c}) EXPECT_EQ(m->allLoadedCount, 1);
}

struct DictionaryFileCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // what GameAds and UserData receive
};

class SaveManagerFileShapeTest : public SaveManagerCoreTest,
                                 public ::testing::WithParamInterface<DictionaryFileCase> {};

TEST_P(SaveManagerFileShapeTest, ModulesReceiveTheirEntries) {
    std::filesystem::create_directories(MainFile().parent_path());
    std::string bytes = GetParam().text;
    SaveStorage::SimpleEncrypt(bytes, kDeviceId);
    WriteBytes(MainFile(), bytes);
    auto manager = MakeManager();
    FakeSaveable a("GameAds"), b("UserData");
    manager->RegisterSaveData(&a);
    manager->RegisterSaveData(&b);
    manager->Load();
    // at(0) throws if a module received nothing, so a missing call fails the test instead of
    // reading past the end.
    EXPECT_EQ((std::vector<std::string>{a.received.at(0), b.received.at(0)}), GetParam().expected);
}

// Keys and values are paired by position: in ValuesShorter, UserData is at position 1, which has
// no value, so it gets an empty text. For a repeated key the later value wins, here {"u":2}.
// _keyValues does not replace a missing _keys, and a root that is not an object counts as no data.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveManagerFileShapeTest,
    ::testing::Values(
        DictionaryFileCase{"ValuesShorter",
                           R"({"_keys":["GameAds","UserData"],"_values":["{\"a\":1}"]})",
                           {R"({"a":1})", ""}},
        DictionaryFileCase{
            "RepeatedKeyKeepsLast",
            R"({"_keys":["UserData","GameAds","UserData"],"_values":["{\"u\":1}","{}","{\"u\":2}"]})",
            {"{}", R"({"u":2})"}},
        DictionaryFileCase{"NullValue", R"({"_keys":["GameAds"],"_values":[null]})", {"", ""}},
        DictionaryFileCase{
            "OnlyKeyValuesIgnored", R"({"_keyValues":["GameAds"],"_values":["{\"a\":1}"]})", {"", ""}},
        DictionaryFileCase{
            "ExtraMembersIgnored",
            R"({"reorderableList":{},"isExpanded":false,"_keys":["GameAds"],"_values":["{}"]})",
            {"{}", ""}},
        DictionaryFileCase{"EmptyObject", "{}", {"", ""}},
        DictionaryFileCase{"NotAnObject", R"(["GameAds"])", {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Auto-save: a table of moments of real time, whether a module changes just before, and whether the
// frame at that moment writes the file.
struct AutoSaveStep {
    double time;
    bool change;
    bool expectSaved;
};

TEST_F(SaveManagerCoreTest, AutoSaveEveryIntervalOfRealTimeOnlyWhenSomethingChanged) {
    auto manager = MakeManager();
    FakeSaveable user("UserData", {{"n", 0}});
    manager->RegisterSaveData(&user);
    now = 100;
    // Starts the first interval at 100, so with the default of 5 seconds it ends at 105.
    manager->Start();
    manager->SetAutoSaveInterval(1);  // read once, at the start: no effect now
    // An interval runs from the end of the one before, not from the change: the change at 107
    // waits until 110. It starts again even when there was nothing to save, so after 115 the
    // change at 116 waits until 120. At 140 several intervals have passed but only one save
    // follows, and the next comes at 145.
    const AutoSaveStep steps[] = {
        {100.0, true, false},  {104.9, false, false},  {105.0, false, true},  // first save after 5 s
        {107.0, true, false},  {109.99, false, false}, {110.0, false, true},
        {115.0, false, false},  // nothing changed
        {116.0, true, false},  {119.0, false, false},  {120.0, false, true},
        {140.0, true, true},  // a long frame: one save, the next interval starts from here
        {141.0, true, false},  {144.9, false, false},  {145.0, false, true},
    };
    int n = 0;
    for (const AutoSaveStep& step : steps) {
        now = step.time;
        if (step.change) user.Change("n", ++n);
        // A save asks the module for its data, so a higher count shows a save during Update, even
        // before the file is written.
        const int writesBefore = user.getDataCount;
        manager->Update();
        EXPECT_EQ(user.getDataCount > writesBefore, step.expectSaved) << "at " << step.time;
        if (step.expectSaved) {
            // The write may still be under way when Update returns; reading the file without
            // waiting could find the old one.
            manager->WaitForWrites();
            EXPECT_EQ(DecodedMain()["_values"][0], nlohmann::json({{"n", n}}).dump());
        }
    }
}

TEST_F(SaveManagerCoreTest, AutoSaveOffNeverSavesAndStopsARunningLoop) {
    auto off = MakeManager();
    FakeSaveable user("UserData");
    off->RegisterSaveData(&user);
    off->SetAutoSave(false);
    off->Start();
    user.Change("n", 1);
    // Runs to 29, past five intervals of 5 seconds, and none of them saves.
    for (now = 0; now < 30; now += 1) off->Update();
    EXPECT_TRUE(user.DataChanged());

    auto running = MakeManager();
    running->RegisterSaveData(&user);
    now = 0;
    running->Start();
    running->SetAutoSave(false);
    now = 5;
    running->Update();  // the wait under way still ends in a save
    EXPECT_FALSE(user.DataChanged());
    user.Change("n", 2);
    now = 10;
    // No new interval began after the save at 5, so the change made since then stays unsaved.
    running->Update();
    EXPECT_TRUE(user.DataChanged());
}

struct InterruptStep {
    const char* event;  // "pause", "resume", "blur", "focus", "quit"
    bool expectSaved;
};

TEST_F(SaveManagerCoreTest, OneSavePerInterruptionAndOneAtQuit) {
    auto manager = MakeManager();
    FakeSaveable user("UserData");
    manager->RegisterSaveData(&user);
    // The first of pause and loss of focus saves and blocks the other until the game comes back.
    // Either focus or resume lifts the block, as the blur after focus and the pause after resume
    // show. Quit saves regardless, even twice in a row.
    const InterruptStep steps[] = {
        {"pause", true},   {"blur", false},  {"resume", false}, {"focus", false},   // pause then focus loss
        {"blur", true},    {"pause", false}, {"focus", false},  {"resume", false},  // focus loss then pause
        {"blur", true},    {"focus", false}, {"blur", true},                        // armed again by focus
        {"resume", false}, {"pause", true},  {"quit", true},    {"quit", true},
    };
    int n = 0;
    for (const InterruptStep& step : steps) {
        user.Change("n", ++n);
        const std::string e = step.event;
        if (e == "pause") manager->OnApplicationPause(true);
        if (e == "resume") manager->OnApplicationPause(false);
        if (e == "blur") manager->OnApplicationFocus(false);
        if (e == "focus") manager->OnApplicationFocus(true);
        if (e == "quit") manager->OnApplicationQuit();
        EXPECT_EQ(!user.DataChanged(), step.expectSaved) << "step " << n << " " << e;
        if (!user.DataChanged()) continue;
        user.SetDataChanged(false);  // judge the next step on its own
    }
}

TEST_F(SaveManagerCoreTest, PlayerPrefsVariantRoundTripsScrambledBase64) {
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(folder.path()));
    auto manager = MakeManager();
    std::string data;
    EXPECT_FALSE(manager->LoadFromPlayerPrefs(data));
    ASSERT_TRUE(manager->SaveToPlayerPrefs(R"({"_keys":["A"],"_values":["{}"]})"));
    const std::string stored = engine::PlayerPrefs::GetString("mwovjtpamcjaytifnhyqlbprths");
    // Padded Base64 comes in groups of four characters and has no brace in its alphabet, so raw
    // JSON would fail here.
    EXPECT_EQ(stored.size() % 4, 0u);
    EXPECT_EQ(stored.find('{'), std::string::npos);
    ASSERT_TRUE(manager->LoadFromPlayerPrefs(data));
    EXPECT_EQ(data, R"({"_keys":["A"],"_values":["{}"]})");

    engine::PlayerPrefs::SetString("mwovjtpamcjaytifnhyqlbprths", "not base64!");
    engine::LogCapture log;
    EXPECT_FALSE(manager->LoadFromPlayerPrefs(data));
    EXPECT_EQ(log.Count("[SaveManager]"), 1);
    // The store is shared by the whole program; left open, it would still point at this test's
    // folder.
    engine::PlayerPrefs::Close();
}

}  // namespace

// A record nested far deeper than any record is written (a damaged or hostile file) is refused
// before anything walks it: the load takes the backup when the backup is whole, else the main
// file with that record at its defaults.
struct DeepRecordCase {
    const char* name;
    // What lies next to the deep main file: a good backup, a backup just as deep, or none.
    enum Backup { Whole, AlsoDeep, Missing } backup;
    SaveStorage::Source expectedSource;
    std::string expectedUser;  // what UserData receives
    std::string expectedAds;   // what GameAds receives
};

class SaveManagerDeepRecordTest : public SaveManagerCoreTest,
                                  public ::testing::WithParamInterface<DeepRecordCase> {
protected:
    void WriteFile(const std::filesystem::path& path, const std::string& user, const std::string& ads) {
        // The texts go in as ads, user to match the order of _keys, the reverse of the parameters.
        std::string bytes =
            nlohmann::json{{"_keys", {"GameAds", "UserData"}}, {"_values", {ads, user}}}.dump();
        SaveStorage::SimpleEncrypt(bytes, kDeviceId);
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, bytes);
    }
};

// The brackets are properly closed, so this is valid JSON and only its depth can be the reason to
// refuse it.
const std::string kDeep = std::string(120000, '[') + std::string(120000, ']');

TEST_P(SaveManagerDeepRecordTest, ARecordNestedTooDeepFallsBackToTheBackupThenToTheDefaults) {
    const DeepRecordCase& c = GetParam();
    WriteFile(MainFile(), kDeep, R"({"main":1})");
    if (c.backup == DeepRecordCase::Whole) WriteFile(BackupFile(), R"({"stage":9})", R"({"backup":1})");
    if (c.backup == DeepRecordCase::AlsoDeep) WriteFile(BackupFile(), kDeep, R"({"backup":1})");

    auto manager = MakeManager();
    FakeSaveable ads("GameAds"), user("UserData");
    manager->RegisterSaveData(&ads);
    manager->RegisterSaveData(&user);
    engine::LogCapture log;
    manager->Load();
    EXPECT_TRUE(log.Contains("the record \"UserData\" is nested deeper than 64 levels"));
    EXPECT_EQ(manager->LastLoadSource(), c.expectedSource);
    // One text only: unlike text that is not JSON, the deep record is not followed by an empty
    // one.
    ASSERT_EQ(user.received.size(), 1u);
    // Shortens the 240000 characters to one word, which keeps the table and a failure message
    // readable.
    EXPECT_EQ(user.received[0] == kDeep ? std::string("deep") : user.received[0], c.expectedUser);
    ASSERT_EQ(ads.received.size(), 1u);
    EXPECT_EQ(ads.received[0], c.expectedAds);
    // Holds even where the main file was loaded in the end: one bad record marks the whole file.
    EXPECT_TRUE(manager->Storage().MainUnreadable()) << "the next save keeps the backup as it is";
}

// A file is taken whole, not record by record: with a good backup GameAds gets the backup's text
// too, although its own entry in the main file is readable. If the backup is just as deep or
// missing, the main file is used and GameAds keeps its entry.
INSTANTIATE_TEST_SUITE_P(
    Backups, SaveManagerDeepRecordTest,
    ::testing::Values(DeepRecordCase{"BackupWhole", DeepRecordCase::Whole, SaveStorage::Source::Backup,
                                     R"({"stage":9})", R"({"backup":1})"},
                      // The module's own reader refuses the deep text and starts from its defaults.
                      DeepRecordCase{"BackupAlsoDeep", DeepRecordCase::AlsoDeep, SaveStorage::Source::Main,
                                     "deep", R"({"main":1})"},
                      DeepRecordCase{"NoBackup", DeepRecordCase::Missing, SaveStorage::Source::Main, "deep",
                                     R"({"main":1})"}),
    [](const auto& info) { return std::string(info.param.name); });
