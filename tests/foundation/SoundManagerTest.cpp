/*
 * Checks the sound manager from its saved settings through to the mixer levels and the audio
 * sources that play, then the wrapper component and the loader for sound tables. The fixture
 * builds a manager that already holds two sounds; the tests play them by identifier and read the
 * outcome from the sources, the mixer or the log. Fades and playback positions move on as a test
 * runs the Application. The table tests need no manager: they pass JSON text to the loader and
 * look at the rows it returns and the lines it logs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/sound/SoundWrapper.h"

using namespace engine;
using molvane::SoundManager;
using molvane::SoundSO;

namespace {

// Builds a sound whose clip carries the same name as its identifier. It is shared because the
// manager keeps the asset itself, not a copy.
std::shared_ptr<SoundSO> Sound(const std::string& id, float length = 2, float volume = 1, float pitch = 1) {
    auto s = std::make_shared<SoundSO>();
    s->identifier = id;
    s->clip = std::make_shared<AudioClip>(id, length);
    s->volume = volume;
    s->pitch = pitch;
    return s;
}

// Reads a mixer parameter in decibels, where 0 is full level and -80 is the value the manager uses
// for silence.
float Db(const char* name) {
    float v = 0;
    AudioMixer::Main().GetFloat(name, v);
    return v;
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManager* Make() {
        GameObject* g = GameObject::Create("Main");
        // The object stays inactive until the sound list is filled, so the manager finds its
        // sounds in place when it is activated.
        g->SetActive(false);
        auto* m = g->AddComponent<SoundManager>();
        // Volumes and pitch differ from the default of 1, so a test can tell that a source took
        // them from the asset.
        m->_cachedSoundSOs = {Sound("bgm-gamePlay", 30, 0.5f), Sound("sfx-pick-item", 1, 0.8f, 1.2f)};
        g->SetActive(true);
        return m;
    }
    Application app;
    // Must stay below app: members are initialized in declaration order, and Make creates objects
    // that need the Application.
    SoundManager* m = Make();
};

TEST_F(SoundManagerTest, MixerLevelsFollowStatusAndVolume) {
    struct Case {
        bool status;
        float volume;
        float db;
    };
    // The level is 20 * log10(volume), so 0.5 gives -6.0206. Volume 0 has no logarithm and goes to
    // -80, as does any volume while the status is off. A volume of 7 is applied as 1, which is 0
    // dB.
    const Case cases[] = {
        {true, 1, 0}, {true, 0.5f, -6.0206f}, {true, 0, -80}, {false, 1, -80}, {true, 7, 0}};
    for (const Case& c : cases) {
        // Empty data puts the defaults back, so no case depends on the one before it.
        m->SetData("");
        m->SetMusicVolume(c.volume);
        m->SetMusicStatus(c.status);
        EXPECT_NEAR(Db("MusicVolume"), c.db, 1e-3) << c.status << " " << c.volume;
    }
    // Reads what the last case left, which is why the row with 7 has to stay last.
    EXPECT_EQ(m->MusicVolume(), 7) << "stored unchanged, applied clamped";
}

TEST_F(SoundManagerTest, TurningMusicBackOnRestoresTheLevelWithoutRestartingTheTrack) {
    m->PlayMusic("bgm-gamePlay");
    app.RunFor(1);
    float t = m->MusicSource()->time();
    m->SetMusicStatus(false);
    EXPECT_NEAR(Db("MusicVolume"), -80, 1e-3);
    m->SetMusicStatus(true);
    EXPECT_NEAR(Db("MusicVolume"), 0, 1e-3);
    EXPECT_TRUE(m->MusicSource()->isPlaying());
    // Switching music off only lowers the mixer level. A restarted track would be back near 0
    // instead of at the second or so already played.
    EXPECT_GE(m->MusicSource()->time(), t);
}

TEST_F(SoundManagerTest, SettersRaiseAndMarkOnlyOnChange) {
    int raised = 0;
    auto tok = SoundManager::OnSfxStatusChanged.Add([&](bool) { ++raised; });
    // True is already the default, so this call changes nothing and must neither raise the event
    // nor mark the data.
    m->SetSFXStatus(true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(m->DataChanged());
    m->SetSFXStatus(false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(m->DataChanged());
    // The event is static and the listener refers to a local counter, so it has to be removed
    // before the test returns.
    SoundManager::OnSfxStatusChanged.Remove(tok);
    EXPECT_EQ(m->GetData().dump(),
              R"({"musicStatus":true,"sfxStatus":false,"musicVolume":1.0,"sfxVolume":1.0})");
}

TEST_F(SoundManagerTest, LoadingReplacesTheRecordAndAppliesIt) {
    // The two members left out take their defaults, so the sfx status is on although the record
    // does not mention it.
    m->SetData(R"({"musicStatus":false,"sfxVolume":0.5})");
    EXPECT_FALSE(m->MusicStatus());
    EXPECT_TRUE(m->SFXStatus());
    EXPECT_NEAR(Db("MusicVolume"), -80, 1e-3);
    EXPECT_NEAR(Db("SFXVolume"), -6.0206, 1e-3);
    m->SetData("");
    EXPECT_NEAR(Db("MusicVolume"), 0, 1e-3);
    // Loading is not a change made by the player, so it leaves the data unmarked.
    EXPECT_FALSE(m->DataChanged());
}

// A saved member that cannot be read keeps its default alone, is named in one line, and is written
// back as that default (a volume of 1e39 once became infinity and was saved as null).
TEST_F(SoundManagerTest, UnreadableSavedMembersKeepTheirDefaults) {
    struct Case {
        const char* saved;
        const char* member;
        const char* written;
    };
    // 1e39 is valid JSON but beyond the largest float, about 3.4e38, and "off" is text where a
    // boolean belongs. In each case the readable neighbour must still be loaded.
    const Case cases[] = {
        {R"({"musicVolume":1e39,"sfxVolume":0.25})", "musicVolume",
         R"({"musicStatus":true,"sfxStatus":true,"musicVolume":1.0,"sfxVolume":0.25})"},
        {R"({"musicStatus":false,"sfxVolume":-1e39})", "sfxVolume",
         R"({"musicStatus":false,"sfxStatus":true,"musicVolume":1.0,"sfxVolume":1.0})"},
        {R"({"sfxStatus":"off","musicVolume":0.5})", "sfxStatus",
         R"({"musicStatus":true,"sfxStatus":true,"musicVolume":0.5,"sfxVolume":1.0})"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        m->SetData(c.saved);
        EXPECT_EQ(m->GetData().dump(), c.written) << c.saved;
        ASSERT_EQ(log.Lines().size(), 1u) << c.saved;
        EXPECT_EQ(log.Lines()[0].text,
                  std::string("[SoundManager] Saved members kept at their defaults: ") + c.member);
        // Works out the expected level from the loaded values: 0 for the first case, -80 for the
        // second, where music is off, and about -6.02 for the third.
        EXPECT_NEAR(Db("MusicVolume"), m->MusicStatus() ? 20 * std::log10(m->MusicVolume()) : -80, 1e-3);
    }
}

TEST_F(SoundManagerTest, EffectsTakeTheFirstIdlePlayerAndAreDroppedWhenAllAreBusy) {
    ASSERT_EQ(m->SfxSources().size(), 10u);
    std::vector<AudioSource*> used;
    // Looping keeps every player busy, so each call has to move on to the next one, and an
    // eleventh sound finds none free.
    for (int i = 0; i < 10; ++i) used.push_back(m->PlaySFX("sfx-pick-item", true));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(used[i], m->SfxSources()[i]);
    EXPECT_EQ(m->PlaySFX("sfx-pick-item"), nullptr);
    for (AudioSource* s : used) EXPECT_TRUE(s->isPlaying()) << "no busy player is taken over";
    EXPECT_EQ(m->PlaySFX("no-such-sound"), nullptr);
    EXPECT_FLOAT_EQ(used[0]->volume(), 0.8f);
    EXPECT_FLOAT_EQ(used[0]->pitch(), 1.2f);
}

TEST_F(SoundManagerTest, PauseResumeContinuesAndPlayAgainRestarts) {
    m->PlayMusic("bgm-gamePlay");
    app.RunFor(2);
    m->PauseMusic();
    float at = m->MusicSource()->time();
    app.RunFor(1);
    // Equal, not merely close: a paused source must not move at all while a second passes.
    EXPECT_FLOAT_EQ(m->MusicSource()->time(), at);
    m->ResumeMusic();
    app.RunFor(0.5f);
    EXPECT_GT(m->MusicSource()->time(), at);
    m->PlayMusic("bgm-gamePlay");
    // The track had reached about 2.5 s, so a position near 0 means that playing it again starts
    // over, unlike resuming.
    EXPECT_LT(m->MusicSource()->time(), 0.1f);
}

TEST_F(SoundManagerTest, FadesRunOnTweens) {
    // The last argument is the fade time in seconds. The volume climbs from 0 to the asset's own
    // 0.5, not to 1.
    m->PlayMusic("bgm-gamePlay", true, 1, 1, false, false, 1.0f);
    EXPECT_EQ(m->MusicSource()->volume(), 0);
    app.RunFor(1.1f);
    EXPECT_NEAR(m->MusicSource()->volume(), 0.5f, 1e-4);
    m->StopMusic(0.5f);
    // Runs a little past the half-second fade, since the source stops only once the fade has
    // ended.
    app.RunFor(0.6f);
    EXPECT_FALSE(m->MusicSource()->isPlaying());
}

TEST_F(SoundManagerTest, CacheKeepsTheFirstAndClearIgnoresUnknown) {
    // Same identifier but a volume of 0.1, so the 0.8 found below shows that the earlier sound was
    // kept.
    auto other = Sound("sfx-pick-item", 1, 0.1f);
    m->Cache({other});
    EXPECT_FLOAT_EQ(m->Find("sfx-pick-item")->volume, 0.8f);
    m->ClearCache({Sound("nothing")});
    EXPECT_NE(m->Find("sfx-pick-item"), nullptr);
}

TEST_F(SoundManagerTest, AnAssetCachesAndClearsItself) {
    auto extra = Sound("sfx-extra");
    const size_t before = m->_cachedSoundSOs.size();
    // Repeated so that an entry left behind, or added twice, would show up as a growing list.
    for (int cycle = 0; cycle < 3; ++cycle) {
        extra->Cache();
        EXPECT_EQ(m->Find("sfx-extra"), extra.get()) << "the asset itself is registered";
        EXPECT_EQ(m->_cachedSoundSOs.size(), before + 1);
        extra->ClearCache();
        EXPECT_EQ(m->Find("sfx-extra"), nullptr);
        EXPECT_EQ(m->_cachedSoundSOs.size(), before) << "each cycle leaves the list as it was";
    }
    LogCapture log;
    SoundSO loose;  // not shared: nothing can keep it
    loose.identifier = "sfx-loose";
    loose.Cache();
    EXPECT_EQ(m->Find("sfx-loose"), nullptr);
    EXPECT_TRUE(log.Contains("not a shared asset"));
}

TEST_F(SoundManagerTest, SoundWrapperPlaysItsAssetWithItsAuthoredOptions) {
    auto* wrapper = GameObject::Create("Button")->AddComponent<molvane::SoundWrapper>();
    EXPECT_EQ(wrapper->PlaySFX(), nullptr) << "no asset: nothing plays";
    auto sound = Sound("sfx-wrapped", 1, 0.5f, 1.5f);
    wrapper->SetSoundSO(sound);
    wrapper->loop = true;
    // Scales multiply the asset's values: 0.5 * 0.5 gives a volume of 0.25, and 1.5 * 2 gives a
    // pitch of 3.
    wrapper->volumeScale = 0.5f;
    wrapper->pitchScale = 2;
    wrapper->ignoreListnerPause = true;
    wrapper->ignoreLisnerVolume = true;
    wrapper->Cache();
    EXPECT_EQ(m->Find("sfx-wrapped"), sound.get());
    AudioSource* player = wrapper->PlaySFX();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->loop());
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    EXPECT_FLOAT_EQ(player->pitch(), 3);
    EXPECT_TRUE(player->ignoreListenerPause());
    EXPECT_TRUE(player->ignoreListenerVolume());

    wrapper->loop = false;
    wrapper->fadeTime = 1;
    wrapper->PlayMusic();
    EXPECT_EQ(m->MusicSource()->clip(), sound->clip);
    EXPECT_FALSE(m->MusicSource()->loop());
    EXPECT_EQ(m->MusicSource()->volume(), 0) << "fades in";
    wrapper->ClearCache();
    EXPECT_EQ(m->Find("sfx-wrapped"), nullptr);
}

// One bad row does not stop the load. Rows are counted from 1 in the log, so the number 5 used as
// an identifier is reported for row 2 and the text used as a volume for row 3.
TEST(SoundTableTest, BadRowsAreLoggedAndLeftOut) {
    LogCapture log;
    auto rows = molvane::LoadSoundTable(
        R"([{"identifier":"a"},{"identifier":5},{"identifier":"b","volume":"x"}])", "SoundConfig.json");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->identifier, "a");
    EXPECT_TRUE(log.Contains("SoundConfig.json row 2: field \"identifier\""));
    EXPECT_TRUE(log.Contains("SoundConfig.json row 3: field \"volume\""));
}

TEST(SoundTableTest, RowsOutsideTheirRangesAreRefusedWithTheirRow) {
    // Both ends of each range are allowed: volume from 0 to 1, pitch from -3 to 3 except 0. A
    // number too large for a float, such as 1e39, gets a message of its own instead of the range
    // message.
    struct Case {
        const char* row;
        const char* logged;  // nothing: the row loads
    } cases[] = {
        {R"({"identifier":"sfx-a","volume":0,"pitch":-3})", nullptr},
        {R"({"identifier":"sfx-a","volume":1,"pitch":3})", nullptr},
        {R"({"identifier":"sfx-a","volume":1.01})", "field \"volume\" is outside 0 to 1"},
        {R"({"identifier":"sfx-a","volume":-0.1})", "field \"volume\" is outside 0 to 1"},
        {R"({"identifier":"sfx-a","volume":1e39})", "field \"volume\" is out of range"},
        {R"({"identifier":"sfx-a","pitch":0})", "field \"pitch\" is 0 or outside -3 to 3"},
        {R"({"identifier":"sfx-a","pitch":3.5})", "field \"pitch\" is 0 or outside -3 to 3"},
        {R"({"identifier":"sfx-a","pitch":1e39})", "field \"pitch\" is out of range"},
        {R"({"identifier":"sfx-a","pitch":-1e39})", "field \"pitch\" is out of range"},
        {R"({"identifier":""})", "field \"identifier\" is empty"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The case's row comes second, after a good one.
        auto rows =
            molvane::LoadSoundTable(std::string(R"([{"identifier":"sfx-first"},)") + c.row + "]", "Sounds");
        // A case without an expected message must load: both rows come back and the log stays
        // empty.
        if (!c.logged) {
            EXPECT_EQ(rows.size(), 2u) << c.row;
            EXPECT_TRUE(log.Lines().empty()) << c.row;
            continue;
        }
        // Stops the test here if the count is wrong, because the next line indexes the first row.
        ASSERT_EQ(rows.size(), 1u) << c.row;
        EXPECT_EQ(rows[0]->identifier, "sfx-first");
        EXPECT_TRUE(log.Contains(std::string("Sounds row 2: ") + c.logged)) << c.row;
    }
}

// The repeated identifier stands two rows after the first, so comparing each row only with its
// neighbour would miss it. The volume of 0.5 shows that the later row did not overwrite the
// earlier one.
TEST(SoundTableTest, ADuplicateIdentifierKeepsTheFirstRow) {
    LogCapture log;
    auto rows = molvane::LoadSoundTable(
        R"([{"identifier":"sfx-a","volume":0.5},{"identifier":"sfx-b"},{"identifier":"sfx-a","volume":0.2}])",
        "Sounds");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->volume, 0.5f);
    EXPECT_TRUE(
        log.Contains("Sounds row 3: field \"identifier\" \"sfx-a\" is already used by an earlier row"));
}

}  // namespace
