/*
 * Checks PlayerPrefs against real files, with a new temporary folder for each test. The store is
 * static, so the fixture closes it before and after a test to keep values from leaking into the
 * next. Setting and deleting change memory, Save writes playerprefs.json, and Open replaces memory
 * with what the file holds; the tests reopen the store to tell the two apart.
 */
#include "engine/app/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-prefs-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters, so it needs a writable string;
        // pattern holds the folder's path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        PlayerPrefs::Close();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndOpenWithTheirTypes) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 1.0f);
    PlayerPrefs::SetFloat("pitch", 0.75f);
    PlayerPrefs::SetString("name", "Mai \"ü\"");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "playerprefs.json.tmp"));

    PlayerPrefs::Close();
    // Close empties memory, so what is read after the next Open can only come from the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("pitch"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Mai \"ü\"");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));

    // Another type, or no entry, reads as the default.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Types are not converted into each other: volume was saved as the float 1.0, and although it
    // is a whole number GetInt gives the default -1. Asking for coins as a float gives the default
    // in the same way.
    const Case cases[] = {
        {"coins", 250, -1.0f, "-"},
        {"volume", -1, 1.0f, "-"},
        {"name", -1, -1.0f, "Mai \"ü\""},
        {"missing", -1, -1.0f, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), c.asString) << c.key;
    }
}

TEST_F(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Open(dir));  // back to what the file holds
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, UnreadableFileIsReportedAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        bool opens;
        int keptInt;  // the value of "k", -1 for none
    };
    // Broken JSON or a top level that is not an object makes Open fail. Entries of unsupported
    // types are merely dropped, so "k" still reads 4, but the log must name the file then too.
    const Case cases[] = {
        {"NotJson", "{\"k\": 1", false, -1},
        {"NotAnObject", "[1, 2]", false, -1},
        {"OtherValuesDropped", R"({"k": 4, "list": [1], "obj": {}, "flag": true})", true, 4},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "playerprefs.json", std::ios::binary | std::ios::trunc) << c.text;
        engine::LogCapture log;
        EXPECT_EQ(PlayerPrefs::Open(dir), c.opens) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.keptInt) << c.name;
        EXPECT_TRUE(log.Contains("playerprefs.json")) << c.name;
        EXPECT_FALSE(PlayerPrefs::HasKey("list")) << c.name;
    }
}

TEST_F(PlayerPrefsTest, SaveWithoutAFileOrToABlockedPlaceFails) {
    engine::LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // A folder with the temporary file's name keeps Save from writing that file.
    std::filesystem::create_directory(dir / "playerprefs.json.tmp");
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    // One message comes from saving with no file open and one from the blocked save.
    EXPECT_EQ(log.Count("[PlayerPrefs]"), 2);
}

}  // namespace
