/*
 * Checks the save file layer and the Base64 codec through their public calls. The scrambling and
 * Base64 tests walk tables of inputs and expected bytes. The storage tests save into a temporary
 * folder of their own and then look at the main, backup and temporary files that each save leaves
 * behind.
 */
#include "foundation/molvane/save/SaveStorage.h"

#include <gtest/gtest.h>

#include "foundation/molvane/save/Base64.h"
#include "tests/foundation/SaveTestSupport.h"

using molvane::Base64;
using molvane::SaveStorage;

namespace {

struct ScrambleCase {
    std::string data;
    std::string key;
    std::string expected;
};

TEST(SaveStorageTest, SimpleEncryptXorsWithTheKeyBytesInTurnAndIsItsOwnInverse) {
    // XOR works byte by byte: in the last row FF ^ 0F and 0F ^ FF both give F0.
    const ScrambleCase cases[] = {
        {"", "k", ""},
        {"abc", "", "abc"},                                       // no key: plain
        {std::string("\x00\x00\x00\x00\x00", 5), "AB", "ABABA"},  // the key repeats
        {"AB", "AB", std::string("\x00\x00", 2)},
        {std::string("\x00\x00\x00", 3), "\xC3\xA9", "\xC3\xA9\xC3"},  // UTF-8 bytes of "é"
        {"\xFF\x0F", "\x0F\xFF", "\xF0\xF0"},
    };
    for (const ScrambleCase& c : cases) {
        std::string bytes = c.data;
        SaveStorage::SimpleEncrypt(bytes, c.key);
        EXPECT_EQ(bytes, c.expected) << "key " << c.key;
        // A second pass with the same key cancels the first, since (b ^ k) ^ k == b.
        SaveStorage::SimpleEncrypt(bytes, c.key);
        EXPECT_EQ(bytes, c.data);
    }
}

TEST(SaveStorageTest, LoadFromFileReadsTheMainFileElseTheBackup) {
    savetest::TempFolder folder;
    SaveStorage storage(folder.path() / "Save", "key");
    storage.SetSyncToDisk(false);
    std::string data;
    EXPECT_FALSE(storage.LoadFromFile(data));

    ASSERT_TRUE(storage.SaveToFile("first"));
    // This save moves "first" into the backup, which is why removing the main file below brings
    // "first" back.
    ASSERT_TRUE(storage.SaveToFile("second"));
    ASSERT_TRUE(storage.LoadFromFile(data));
    EXPECT_EQ(data, "second");
    std::filesystem::remove(storage.MainPath());
    ASSERT_TRUE(storage.LoadFromFile(data));
    EXPECT_EQ(data, "first");

    // Without the backup step the backup is left as it is.
    ASSERT_TRUE(storage.SaveToFile("third", false));
    ASSERT_TRUE(storage.SaveToFile("fourth", false));
    EXPECT_EQ(storage.Read(SaveStorage::Source::Backup), "first");
    EXPECT_EQ(storage.Read(SaveStorage::Source::Main), "fourth");
    EXPECT_FALSE(std::filesystem::exists(storage.TempPath()));
}

TEST(SaveStorageTest, WritingWithDiskSyncLeavesNoTemporaryFile) {
    savetest::TempFolder folder;
    // Neither "deeper" nor "Save" exists yet, so the save has to create the whole path.
    SaveStorage storage(folder.path() / "deeper" / "Save", "");
    ASSERT_TRUE(storage.SaveToFile("{}"));
    EXPECT_EQ(savetest::ReadBytes(storage.MainPath()), "{}");
    EXPECT_FALSE(std::filesystem::exists(storage.TempPath()));
}

struct Base64Case {
    std::string plain;
    std::string encoded;
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const Base64Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xFF\xFE", 3), "AP/+"},
    };
    for (const Base64Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64Test, RefusesMalformedText) {
    // In turn: a length that is no multiple of four, data after padding, too much padding, a
    // foreign character, leading padding, padding before the last group, and a space.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
