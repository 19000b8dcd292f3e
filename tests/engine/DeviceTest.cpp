/*
 * Checks the facts the engine keeps about the device: a lasting identifier, the system language,
 * the model and the network state. Device holds them in static state, so the tests call Reset to
 * forget earlier values, which also plays the part of a new run of the program. Init takes the
 * data folder and reads the identifier from its device-id file, or makes one and stores it there.
 * The language comes from the locale variables of the environment, unless one has been set by
 * hand.
 */
#include "engine/app/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Log.h"

using engine::Device;
using engine::SystemLanguage;

namespace {

// Reads in binary mode so that line ends are compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a buffer
        // it may change, and the string holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Device::Reset();
    }
    void TearDown() override {
        Device::Reset();
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed, so
        // clean-up cannot end the test run with an exception.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

// The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
// Upper-case hex digits do not match.
const std::regex kUuid4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST_F(DeviceTest, FirstRunMakesAnIdentifierAndLaterRunsKeepIt) {
    EXPECT_EQ(Device::uniqueIdentifier(), "");
    // This folder does not exist yet and has a space in its name, so Init has to create it before
    // it can store the identifier.
    const auto data = dir / "player data";
    ASSERT_TRUE(Device::Init(data));
    const std::string id = Device::uniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, kUuid4)) << id;
    EXPECT_EQ(ReadText(data / "device-id"), id + "\n");

    // Reset clears the identifier from memory, so the same value after the second Init can only
    // come from the file.
    Device::Reset();
    ASSERT_TRUE(Device::Init(data));
    EXPECT_EQ(Device::uniqueIdentifier(), id);
}

TEST_F(DeviceTest, AStoredIdentifierIsUsedAsItIs) {
    struct Case {
        std::string stored;
        std::string id;  // empty: a new one is made
    };
    // White space around the stored text is dropped, and what remains need not be a UUID. When
    // nothing remains, as with a lone space and line end, the file counts as having no identifier.
    const Case cases[] = {
        {"my-old-id\n", "my-old-id"},
        {"  0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4\r\n", "0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4"},
        {"", ""},
        {" \n", ""},
    };
    for (const Case& c : cases) {
        Device::Reset();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before Init reads it. Truncating removes what the row before left behind.
        std::ofstream(dir / "device-id", std::ios::binary | std::ios::trunc) << c.stored;
        ASSERT_TRUE(Device::Init(dir));
        if (c.id.empty()) {
            EXPECT_TRUE(std::regex_match(Device::uniqueIdentifier(), kUuid4));
            EXPECT_EQ(ReadText(dir / "device-id"), Device::uniqueIdentifier() + "\n");
        } else {
            EXPECT_EQ(Device::uniqueIdentifier(), c.id);
            // The file keeps its spaces and line ends: trimming applies to the value in memory and
            // is not written back.
            EXPECT_EQ(ReadText(dir / "device-id"), c.stored);
        }
    }
}

TEST_F(DeviceTest, AnIdentifierThatCannotBeKeptIsReportedAndTheRunGoesOn) {
    // The data folder is a file: nothing can be written under it.
    std::ofstream(dir / "file") << "x";
    // The capture has to exist before Init runs, since it is meant to hold the message logged
    // there.
    engine::LogCapture log;
    EXPECT_FALSE(Device::Init(dir / "file"));
    // A false result means the identifier was not stored, not that there is none: this run still
    // gets a valid one.
    EXPECT_TRUE(std::regex_match(Device::uniqueIdentifier(), kUuid4));
    EXPECT_TRUE(log.Contains("device-id"));

    // An unreadable identifier (here a folder in its place) is left alone, not replaced.
    Device::Reset();
    std::filesystem::create_directories(dir / "d" / "device-id");
    EXPECT_FALSE(Device::Init(dir / "d"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "d" / "device-id"));
    EXPECT_FALSE(Device::uniqueIdentifier().empty());
}

// A version 4 UUID has 122 random bits, so a repeat among 200 is practically impossible. The set
// drops duplicates, so a single repeat would leave its size at 199.
TEST(DeviceUuidTest, NewIdentifiersAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = Device::NewUuid();
        ASSERT_TRUE(std::regex_match(id, kUuid4)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(DeviceLanguageTest, LanguageFromLocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The language is the part before the first underscore, hyphen, dot or at sign, in either
    // case: DE_de gives de, hence German. It must match as a whole, so eng is not taken for en,
    // and the region does not matter: zh_TW and zh_CN both give Chinese.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {"ja_JP", SystemLanguage::Japanese},
        {"fr", SystemLanguage::French},
        {"zh_TW.UTF-8", SystemLanguage::Chinese},
        {"da_DK", SystemLanguage::Danish},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"pt-BR", SystemLanguage::Portuguese},
        {"es_ES@euro", SystemLanguage::Spanish},
        {"it_IT", SystemLanguage::Italian},
        {"DE_de", SystemLanguage::German},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"nl_NL.UTF-8", SystemLanguage::Dutch},
        {"th_TH.UTF-8", SystemLanguage::Thai},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"he_IL", SystemLanguage::Hebrew},
        {"hi_IN", SystemLanguage::Hindi},
        {"zh_CN.UTF-8", SystemLanguage::Chinese},
        {"xx_YY", SystemLanguage::Unknown},
        {"eng", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

class DeviceEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* v = getenv(name);
            // Copies the value, since the pointer from getenv may not outlive the setenv calls of
            // the test. An unset variable is kept as nullopt so that TearDown can unset it again
            // instead of leaving it empty.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        Device::Reset();
    }
    void TearDown() override {
        // Entries of saved_ stand in the order of kNames, so the index pairs each value with its
        // variable.
        for (size_t i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        Device::Reset();
    }
    // Listed from the strongest to the weakest, which is also the order of the values in the test
    // below.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceEnvironmentTest, SystemLanguageTakesTheFirstSetLocaleVariable) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {nullptr, "de_DE.UTF-8", "vi_VN.UTF-8", SystemLanguage::German},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "vi_VN.UTF-8", SystemLanguage::French},
        {"", "", "ko_KR", SystemLanguage::Korean},  // empty counts as not set
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        const char* values[3] = {c.lcAll, c.lcMessages, c.lang};
        for (size_t i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(kNames[i], values[i], 1);
            } else {
                // Variables missing from a row must be removed, or the row before would leak in:
                // the last row would still find ko_KR in LANG and report Korean.
                unsetenv(kNames[i]);
            }
        }
        // Clears what Device holds, so that a language from the row before cannot answer for this
        // one.
        Device::Reset();
        EXPECT_EQ(Device::systemLanguage(), c.language) << (c.lang ? c.lang : "(none)");
    }
    // The last row left all three variables unset, which gives Unknown, so Japanese can only come
    // from the value set by hand.
    Device::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Japanese);
}

TEST(DeviceFactsTest, ModelAndReachabilityCanBeSet) {
    // This test has no fixture, so it clears the shared state itself, here for the default checks
    // and at the end for the tests that follow.
    Device::Reset();
    EXPECT_FALSE(Device::model().empty());
    Device::SetModel("Pixel Test");
    EXPECT_EQ(Device::model(), "Pixel Test");
    EXPECT_EQ(Device::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Device::internetReachability(), engine::NetworkReachability::NotReachable);
    Device::Reset();
}

}  // namespace
