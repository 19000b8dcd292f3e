/*
 * Runs the sound manager inside a real Application against a temporary data folder of generated
 * WAV files. The fixture points Resources at that folder and resets the manager, so the next
 * Application and Instance() start from fresh clips and players. The tests then follow the pool of
 * players as sounds overlap, finish and lose a player. A global mode decides what the player
 * prefab builds, and must be set before the manager is created.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/sound/SoundManager.h"

using namespace engine;
using tessaro::sound::SoundManager;

namespace {

// A mono 16-bit WAV of `seconds` at 8000 Hz.
std::string Wav(float seconds) {
    // The bytes go out lowest first, as RIFF numbers are stored. The braces build the string from
    // single characters, so zero bytes are kept.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    const uint32_t rate = 8000;
    // Samples times two bytes each: 0.5 s gives 4000 samples and 8000 bytes. Cutting to whole
    // samples before doubling keeps the size even.
    uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk and
    // 8 for the data header make 36, plus the samples.
    std::string s = "RIFF" + u32(36 + dataBytes) + "WAVE";
    s += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    s += "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    return s;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anything loads it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// What the player template builds: nothing (the plain player is used), a player, or an object that
// lacks one.
enum class TemplateMode { Absent, WithPlayer, WithoutPlayer };
// Read each time the prefab is built, so a test picks the outcome by setting this first. SetUp and
// TearDown put it back to Absent.
TemplateMode gTemplate = TemplateMode::Absent;

// Registers the prefab once, during static initialization; the bool exists only to run the lambda.
// Returning nullptr stands for having no template, which makes the manager build plain players.
const bool gTemplateRegistered = [] {
    Resources::RegisterPrefab(SoundManager::kPlayerTemplate, [](Transform* parent) -> GameObject* {
        if (gTemplate == TemplateMode::Absent) return nullptr;
        GameObject* g = GameObject::Create("VFXAudioSource", parent);
        if (gTemplate == TemplateMode::WithPlayer) g->AddComponent<AudioSource>()->SetPitch(1.5f);
        return g;
    });
    return true;
}();

class TessaroSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::DataRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests in one process share the path, so it is emptied first.
        root = std::filesystem::path(testing::TempDir()) / ("tessaro-sound-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        WriteFile(root / "Sound" / "sfx-pop.wav", Wav(0.5f));
        WriteFile(root / "Sound" / "ui" / "sfx-click.wav", Wav(0.25f));
        WriteFile(root / "Sound" / "broken.wav", "RIFF....WAVEjunk");
        WriteFile(root / "Sound" / "readme.txt", "not a sound");
        Resources::SetDataRoot(root);
        // Comes after the files and the data root are in place, so a manager created later in the
        // test loads from this folder.
        SoundManager::ResetForTests();
        gTemplate = TemplateMode::Absent;
    }
    void TearDown() override {
        Resources::SetDataRoot(previous);
        std::filesystem::remove_all(root);
        gTemplate = TemplateMode::Absent;
    }

    std::filesystem::path previous, root;
};

TEST_F(TessaroSoundManagerTest, LoadsTheSoundFolderAndStartsWithThreePlayers) {
    // Opened before the manager exists, because the complaint about broken.wav is logged while the
    // clips load.
    LogCapture log;
    Application app;
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, clip] : manager->dictClips) names.push_back(name);
    // Clips are keyed by file name without folder or extension, so ui/sfx-click.wav becomes
    // "sfx-click". The broken WAV and the text file get no entry.
    EXPECT_EQ(names, (std::vector<std::string>{"sfx-click", "sfx-pop"}));
    EXPECT_TRUE(log.Contains("broken.wav")) << "an unreadable file is named";
    EXPECT_NEAR(manager->dictClips["sfx-pop"]->length(), 0.5f, 1e-3);
    auto players = manager->Players();
    ASSERT_EQ(players.size(), 3u);
    for (AudioSource* p : players) {
        EXPECT_EQ(p->gameObject()->name(), "AudioSource");
        EXPECT_EQ(p->transform()->parent(), manager->transform());
    }
}

TEST_F(TessaroSoundManagerTest, ThePoolGrowsForOverlappingSoundsAndReusesFinishedPlayers) {
    Application app;
    SoundManager* manager = SoundManager::Instance();
    // No time passes between the calls, so the three starting players are still busy at the fourth
    // and the pool has to grow by one.
    for (int i = 0; i < 4; ++i) manager->PlaySound("sfx-pop");
    auto players = manager->Players();
    ASSERT_EQ(players.size(), 4u);
    for (AudioSource* p : players) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->volume(), 0) << "the volume is 0 until it is set";
    }
    // Longer than the 0.5 s clip, so the four players finish and become free.
    app.RunFor(0.6f);
    for (AudioSource* p : players) EXPECT_FALSE(p->isPlaying());

    manager->SetSound(0.7f);
    for (AudioSource* p : players) EXPECT_FLOAT_EQ(p->volume(), 0.7f);
    uint64_t firstPlays = players[0]->playCount();
    manager->PlaySound("sfx-click");
    EXPECT_EQ(manager->Players().size(), 4u);
    EXPECT_EQ(players[0]->playCount(), firstPlays + 1) << "the first free player is taken";
    EXPECT_EQ(players[0]->clip()->name(), "sfx-click");
    EXPECT_FLOAT_EQ(players[0]->volume(), 0.7f);
    EXPECT_EQ(players[1]->playCount(), 1u);

    // A player destroyed from outside is passed over, not used.
    Destroy(players[1]->gameObject());
    app.Step(1.0f / 60);
    manager->PlaySound("sfx-pop");
    manager->PlaySound("sfx-pop");
    // Four players less the destroyed one. players[0] is still inside its 0.25 s click after one
    // 1/60 s step, so the two pops take players[2] and players[3] and nothing new is added.
    EXPECT_EQ(manager->Players().size(), 3u);
    EXPECT_TRUE(players[2]->isPlaying() && players[3]->isPlaying());
}

TEST_F(TessaroSoundManagerTest, AnUnknownIdPlaysNothing) {
    Application app;
    SoundManager* manager = SoundManager::Instance();
    LogCapture log;
    manager->PlaySound("sfx-missing");
    EXPECT_TRUE(log.Contains("Sound ID not found: sfx-missing"));
    for (AudioSource* p : manager->Players()) EXPECT_FALSE(p->isPlaying());
}

TEST_F(TessaroSoundManagerTest, PlayersComeFromTheTemplateWhenThereIsOne) {
    struct Case {
        TemplateMode mode;
        const char* name;
        float pitch;
        bool error;
    };
    const Case cases[] = {{TemplateMode::WithPlayer, "VFXAudioSource", 1.5f, false},
                          {TemplateMode::WithoutPlayer, "VFXAudioSource", 1.0f, true}};
    for (const Case& k : cases) {
        // Drops the manager of the previous pass; otherwise its players would still come from the
        // earlier template mode.
        SoundManager::ResetForTests();
        gTemplate = k.mode;
        LogCapture log;
        Application app;
        SoundManager* manager = SoundManager::Instance();
        auto players = manager->Players();
        ASSERT_EQ(players.size(), 3u);
        EXPECT_EQ(players[0]->gameObject()->name(), k.name);
        // For WithoutPlayer a pitch of 1.0 shows that a default AudioSource was added to the
        // template's object: the object keeps the template's name and can still play, although an
        // error is logged.
        EXPECT_FLOAT_EQ(players[0]->pitch(), k.pitch);
        EXPECT_EQ(players[0]->transform()->parent(), manager->transform());
        EXPECT_EQ(log.Contains("has no AudioSource"), k.error);
        manager->PlaySound("sfx-pop");
        EXPECT_TRUE(players[0]->isPlaying());
    }
}

}  // namespace
