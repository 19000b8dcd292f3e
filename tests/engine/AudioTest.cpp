/*
 * Checks the audio engine from plain values up to real playback. The mixer and clip tests call the
 * classes directly, and clips are read from WAV and Ogg bytes built in memory or written to a
 * temporary folder. The source tests advance an Application by frames of 1/60 s and read each
 * source's playing state and time, with no sound device involved. The SDL tests set state on
 * sources and mixer, call Sync to carry it over to SDL_mixer, and then ask SDL_mixer what it is
 * doing. Listener settings, the data root and the clip cache are static, so the fixtures that
 * change them reset them.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/SdlAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Builds a complete 16-bit PCM WAV in memory: a 44-byte header followed by interleaved samples.
// Length in seconds is samplesPerChannel / frequency, whatever the channel count, so Wav(44100, 1,
// 22050) lasts 0.5 s and holds 44100 data bytes.
std::string Wav(int frequency, int channels, int samplesPerChannel) {
    // WAV numbers are little-endian. Shifting and narrowing byte by byte gives that order on any
    // host.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    uint32_t dataBytes = static_cast<uint32_t>(samplesPerChannel * channels * 2);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data chunk header make 36, plus the samples.
    std::string s = "RIFF" + u32(36 + dataBytes) + "WAVE";
    s += "fmt " + u32(16) + u16(1) + u16(static_cast<uint16_t>(channels)) +
         u32(static_cast<uint32_t>(frequency)) + u32(static_cast<uint32_t>(frequency * channels * 2)) +
         u16(static_cast<uint16_t>(channels * 2)) + u16(16);
    s += "data" + u32(dataBytes);
    for (int i = 0; i < samplesPerChannel * channels; ++i) {
        int16_t v = static_cast<int16_t>(3000 * std::sin(i * 0.05));
        s += u16(static_cast<uint16_t>(v));
    }
    return s;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so a loader called
    // next sees the whole file.
    std::ofstream(p, std::ios::binary) << bytes;
}

// ---- Mixer ----

TEST(AudioMixerTest, ExposedLevelsInDecibels) {
    struct Case {
        float set;
        float expectedDb;
        float expectedGain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1. Levels are held between -80 and 20: -200 reads back
    // as -80, and 40 as 20 with gain 10. The floor itself means gain 0, not the 0.0001 the formula
    // would give.
    const Case cases[] = {{0, 0, 1},      {-6.0206f, -6.0206f, 0.5f}, {-20, -20, 0.1f}, {-80, -80, 0},
                          {-200, -80, 0}, {6.0206f, 6.0206f, 2.0f},   {40, 20, 10}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        ASSERT_TRUE(mixer.SetFloat("SFXVolume", c.set));
        // Starts at a value that no case expects, so a GetFloat that returned true without writing
        // would be caught.
        float db = 1;
        ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
        EXPECT_NEAR(db, c.expectedDb, 1e-4) << c.set;
        EXPECT_NEAR(mixer.sfx()->EffectiveGain(), c.expectedGain, 1e-4) << c.set;
        EXPECT_FLOAT_EQ(mixer.music()->EffectiveGain(), 1) << "music follows only MusicVolume";
    }
}

TEST(AudioMixerTest, UnknownNamesAndNotANumberChangeNothing) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -12));
    // NaN has to be refused explicitly, as it compares false with both limits and could slip
    // through a clamp. The -12 set before must survive this and the unknown names below.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", -5));
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -5));
    float db = 0;
    EXPECT_FALSE(mixer.GetFloat("Volume", db));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -12);
}

TEST(AudioMixerTest, GroupsSitUnderMaster) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.music()->parent(), mixer.master());
    EXPECT_EQ(mixer.sfx()->parent(), mixer.master());
    EXPECT_TRUE(mixer.sfx()->IsWithin(mixer.master()));
    EXPECT_FALSE(mixer.sfx()->IsWithin(mixer.music()));
    // A search matches whole path parts: "Music" and "Master/SFX" each find their group, while
    // "FX" does not match the tail of "SFX". An empty path returns all three groups.
    ASSERT_EQ(mixer.FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(mixer.FindMatchingGroups("Master/SFX")[0], mixer.sfx());
    EXPECT_TRUE(mixer.FindMatchingGroups("FX").empty());
    EXPECT_EQ(mixer.FindMatchingGroups("").size(), 3u);
}

// The two conversions are inverse except at the floor. Gain 0.0001 is exactly -80 dB, but -80 dB
// converts back to 0. Just above the floor the formula applies again: -79.9 dB gives about
// 0.000101.
TEST(AudioMixerTest, GainAndDecibelsConvertBothWays) {
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(1), 0);
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-4);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0001f), -80);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0), -80);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(-80), 0);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-79.9f), 0.0001f, 2e-6);
}

// ---- Clips ----

class AudioClipTest : public testing::Test {
protected:
    // The old root is saved before it is replaced so that TearDown can restore it. The cache is
    // cleared because a clip cached under the same id by an earlier test would be returned without
    // reading this test's folder.
    void SetUp() override {
        previous = Resources::DataRoot();
        // The process id keeps test processes that run at the same time out of each other's files.
        root = std::filesystem::path(testing::TempDir()) / ("clips-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        Resources::SetDataRoot(root);
        AudioClip::ClearCache();
    }
    void TearDown() override {
        // Clips cached from the temporary folder must not reach later tests that use another data
        // root.
        AudioClip::ClearCache();
        Resources::SetDataRoot(previous);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path previous, root;
};

TEST_F(AudioClipTest, ReadsTheLengthOfAWav) {
    WriteFile(root / "Sounds" / "sfx-drop-item.wav", Wav(44100, 1, 22050));
    auto clip = AudioClip::Load("sfx-drop-item");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsSilent());
    EXPECT_NEAR(clip->length(), 0.5f, 1e-5);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(AudioClip::Load("sfx-drop-item"), clip) << "loaded once";
}

// A missing sound is an expected state: the caller still gets a usable clip with the requested
// name and a default length, and nothing is logged. Compare the broken file below, which also
// plays silent but leaves a log entry.
TEST_F(AudioClipTest, MissingFileIsASilentClipOfTheDefaultLength) {
    LogCapture log;
    auto clip = AudioClip::Load("bgm-gamePlay");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_FLOAT_EQ(clip->length(), AudioClip::kSilentLength);
    EXPECT_EQ(clip->name(), "bgm-gamePlay");
    EXPECT_FALSE(log.Contains("[AudioClip]"));
}

TEST_F(AudioClipTest, BrokenFileIsLoggedAndPlaysSilent) {
    // The RIFF and WAVE marks are in place but no fmt chunk follows, so the reader has to look
    // past the first twelve bytes to refuse it.
    WriteFile(root / "Sounds" / "sfx-broken.wav", "RIFF....WAVEjunk");
    LogCapture log;
    auto clip = AudioClip::Load("sfx-broken");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_TRUE(log.Contains("sfx-broken.wav\" is not a readable WAV file"));
}

// An id that could lead out of the sound folder, or is empty, yields null rather than a silent
// clip, so callers must be ready for null here. Each refusal is logged once.
TEST_F(AudioClipTest, IdsOutsideTheSoundFolderAreRefused) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("../secret"));
    EXPECT_FALSE(AudioClip::Load("/etc/passwd"));
    EXPECT_FALSE(AudioClip::Load(""));
    EXPECT_EQ(log.Count("is not a sound id"), 3);
}

TEST(AudioClipFormatTest, WavHeadersTable) {
    struct Case {
        std::string bytes;
        bool ok;
        float length;
    };
    std::string stereo = Wav(22050, 2, 44100);
    // Stereo 16-bit takes 4 bytes per sample frame. Keeping 22050 of the 44100 frames at 22050 Hz
    // leaves 1 s, although the header still announces 2 s: the length must follow the bytes that
    // are present.
    std::string cut = stereo.substr(0, 44 + 22050 * 4);  // half the data is there
    std::string noFmt = "RIFF" + std::string(4, '\0') + "WAVEdata" + std::string(4, '\0');
    const Case cases[] = {
        {stereo, true, 2.0f}, {cut, true, 1.0f}, {noFmt, false, 0},
        {"RIFF", false, 0},   {"", false, 0},    {"OggS" + std::string(60, '\0'), false, 0},
    };
    for (const Case& c : cases) {
        auto f = AudioClip::ReadWavFormat(c.bytes);
        ASSERT_EQ(f.has_value(), c.ok) << c.bytes.size();
        if (f) {
            EXPECT_NEAR(f->length, c.length, 1e-4);
        }
    }
}

TEST(AudioClipFormatTest, OggVorbisLengthFromTheLastGranule) {
    // Writes one Ogg page: a 27-byte header, a one-entry segment table, then the packet. With a
    // single segment the packet must stay below 255 bytes. The checksum is left zero, so these
    // pages parse only as long as the reader does not verify it.
    auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';  // version
        p += '\x02';
        for (int i = 0; i < 8; ++i) p += static_cast<char>(granule >> (8 * i));
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += '\x01';                 // one segment
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    // The Vorbis identification packet, with 2 channels and the little-endian rate 0xBB80 = 48000.
    // The explicit length 4 keeps the two zero bytes of the rate, which a plain C string would
    // drop.
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02' +
                     std::string("\x80\xbb\x00\x00", 4) + std::string(16, '\0');
    // A granule position counts samples per channel, so the last page's 96000 / 48000 gives 2 s.
    std::string file = page(0, id) + page(96000, std::string(20, 'x'));  // 48 kHz, 2 s
    auto f = AudioClip::ReadOggFormat(file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frequency, 48000);
    EXPECT_EQ(f->channels, 2);
    EXPECT_NEAR(f->length, 2.0f, 1e-5);
    // 30 bytes end two bytes into the first packet, before the channel count and the rate.
    EXPECT_FALSE(AudioClip::ReadOggFormat(file.substr(0, 30)));
    EXPECT_FALSE(AudioClip::ReadOggFormat(Wav(44100, 1, 100)));
}

// ---- Sources ----

class AudioSourceTest : public testing::Test {
protected:
    // The listener's pause and volume are static and act on all sources, so they are reset on both
    // sides of a test.
    void SetUp() override { AudioListener::Reset(); }
    void TearDown() override { AudioListener::Reset(); }

    // The clip is made from a name and a length alone, which is enough to run the source's clock.
    // The returned pointer does not own the component; it dies with its game object.
    AudioSource* MakeSource(float length, bool loop = false) {
        auto* s = GameObject::Create("Player")->AddComponent<AudioSource>();
        s->SetClip(std::make_shared<AudioClip>("test", length));
        s->SetLoop(loop);
        return s;
    }
    Application app;
};

// 59 frames leave the source at 59/60 s, still playing. The 60th reaches the length, which stops
// it and puts the time back to 0.
TEST_F(AudioSourceTest, OneShotEndsWhenItsLengthHasPlayed) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    app.StepFrames(59);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 59 / 60.0f, 1e-4);
    app.StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, TimeRunsOnRealTimeAtTimeScaleZero) {
    AudioSource* s = MakeSource(1.0f);
    Time::SetTimeScale(0);
    s->Play();
    app.StepFrames(30);
    // The time scale is static and TearDown does not touch it, so it has to be restored here.
    Time::SetTimeScale(1);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4);
}

// 90 frames are 1.5 s, which wraps to 0.5 s in a clip of 1 s.
TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource(1.0f, true);
    s->Play();
    app.StepFrames(90);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
}

// 12 frames give 0.2 s, and the 120 paused frames add nothing. After UnPause 47 more make 59
// frames, and the 48th completes the second.
TEST_F(AudioSourceTest, PauseHoldsAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    app.StepFrames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying()) << "a paused source does not count as playing";
    EXPECT_TRUE(s->isPaused());
    app.StepFrames(120);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    app.StepFrames(47);
    EXPECT_TRUE(s->isPlaying());
    app.StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    app.StepFrames(30);
    // playCount goes up on a restart too, so a second Play can be told from uninterrupted playback
    // even though isPlaying stays true.
    uint64_t count = s->playCount();
    s->Play();
    EXPECT_EQ(s->playCount(), count + 1);
    EXPECT_FLOAT_EQ(s->time(), 0);
    app.StepFrames(6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    EXPECT_FLOAT_EQ(s->time(), 0);
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "nothing to go on with after a stop";
}

TEST_F(AudioSourceTest, CallsThatDoNothing) {
    auto* s = GameObject::Create("Empty")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "no clip";
    AudioSource* t = MakeSource(1.0f);
    t->Pause();
    EXPECT_FALSE(t->isPaused()) << "pausing a source that is not playing";
    // Volume is held within 0 to 1, and pitch stops at 3.
    t->SetVolume(3);
    EXPECT_FLOAT_EQ(t->volume(), 1);
    t->SetVolume(-1);
    EXPECT_FLOAT_EQ(t->volume(), 0);
    t->SetPitch(9);
    EXPECT_FLOAT_EQ(t->pitch(), 3);
}

TEST_F(AudioSourceTest, PlayedDuringAFrameCountsFromTheNext) {
    // Calls Play from inside a frame's updates. The starter is created first, so the source's own
    // update still follows in that same frame; if it counted, the time would already be 1/60 s
    // after frame 1. The target must be set before the first step, as Update uses it unchecked.
    struct Starter : Component {
        AudioSource* target = nullptr;
        void Update() override {
            if (Time::frameCount() == 1) target->Play();
        }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    AudioSource* s = MakeSource(1.0f);  // updated after the starter
    starter->target = s;
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(s->time(), 0);
    app.StepFrames(1);
    EXPECT_NEAR(s->time(), 1 / 60.0f, 1e-5);
}

// A listener pause freezes the time but leaves isPlaying true, unlike Pause on the source itself,
// which makes it false.
TEST_F(AudioSourceTest, ListenerPauseHoldsAllButThoseThatIgnoreIt) {
    AudioSource* held = MakeSource(1.0f);
    AudioSource* free = MakeSource(1.0f);
    free->SetIgnoreListenerPause(true);
    held->Play();
    free->Play();
    AudioListener::SetPause(true);
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(held->time(), 0);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_NEAR(free->time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, DisablingStops) {
    AudioSource* s = MakeSource(1.0f, true);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, EffectiveVolumeTable) {
    AudioMixer mixer;
    mixer.SetFloat("SFXVolume", -6.0206f);
    struct Case {
        float volume;
        bool mute;
        AudioMixerGroup* group;
        float listener;
        bool ignoreListener;
        float expected;
    };
    // The result is source volume × group gain × listener volume, and mute forces 0. The SFX group
    // stands at about 0.5, so volume 0.5 gives 0.25. A listener at 0.5 also gives 0.25, or 0.5
    // when the source ignores it.
    const Case cases[] = {
        {1, false, nullptr, 1, false, 1},
        {0.5f, false, mixer.sfx(), 1, false, 0.25f},
        {1, false, mixer.music(), 1, false, 1},
        {1, true, mixer.sfx(), 1, false, 0},
        {1, false, mixer.sfx(), 0.5f, false, 0.25f},
        {1, false, mixer.sfx(), 0.5f, true, 0.5f},
    };
    AudioSource* s = MakeSource(1.0f);
    for (const Case& c : cases) {
        s->SetVolume(c.volume);
        s->SetMute(c.mute);
        s->SetOutputAudioMixerGroup(c.group);
        AudioListener::SetVolume(c.listener);
        s->SetIgnoreListenerVolume(c.ignoreListener);
        EXPECT_NEAR(s->EffectiveVolume(), c.expected, 1e-4);
    }
    // The mixer is local and dies at the end of this test, while the source lives on in the
    // fixture's scene. Without this the source would keep a dangling group pointer.
    s->SetOutputAudioMixerGroup(nullptr);
}

TEST_F(AudioSourceTest, EverySourceIsListedWhileItLives) {
    size_t before = AudioSource::All().size();
    AudioSource* s = MakeSource(1.0f);
    EXPECT_EQ(AudioSource::All().size(), before + 1);
    // The object is fetched first because the source pointer is invalid once DestroyNow has run.
    GameObject* g = s->gameObject();
    app.scene().DestroyNow(g);
    EXPECT_EQ(AudioSource::All().size(), before);
}

// ---- SDL_mixer, on SDL's dummy audio device ----

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when audio is opened, so this must come before Open. The clip
        // is a real file because silent clips get no channel.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioListener::Reset();
        dir = std::filesystem::path(testing::TempDir()) / ("sdl-audio-" + std::to_string(::getpid()));
        WriteFile(dir / "tone.wav", Wav(22050, 1, 22050));
        clip = AudioClip::FromFile("tone", dir / "tone.wav");
        ASSERT_TRUE(clip);
        if (!audio.Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override {
        // Runs after a skipped SetUp as well, so Close must cope with audio that never opened.
        // Members are destroyed in reverse order; closing here ends playback while the clip and
        // the mixer still exist.
        audio.Close();
        std::filesystem::remove_all(dir);
    }
    // Sources loop by default so that the one-second tone cannot run out between two checks.
    AudioSource* MakeSource(AudioMixerGroup* group, bool loop = true) {
        auto* s = GameObject::Create("Player")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        s->SetOutputAudioMixerGroup(group);
        return s;
    }

    Application app;
    SdlAudio audio;
    AudioMixer mixer;
    std::filesystem::path dir;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(SdlAudioTest, EffectsPlayOnChannelsWithTheirGain) {
    AudioSource* a = MakeSource(mixer.sfx());
    AudioSource* b = MakeSource(mixer.sfx());
    a->SetVolume(0.5f);
    a->Play();
    b->Play();
    audio.Sync();
    int ca = audio.ChannelOf(*a), cb = audio.ChannelOf(*b);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_NE(ca, cb);
    EXPECT_TRUE(Mix_Playing(ca));
    // Passing -1 queries the volume without changing it. SDL_mixer's full volume is 128, so a
    // source at 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(ca, -1), 64);
    EXPECT_EQ(Mix_Volume(cb, -1), 128);

    mixer.SetFloat("SFXVolume", -80);
    audio.Sync();
    EXPECT_EQ(Mix_Volume(ca, -1), 0) << "-80 dB is silence";
    EXPECT_TRUE(Mix_Playing(ca)) << "a silent group keeps its sources playing";

    a->Pause();
    audio.Sync();
    EXPECT_TRUE(Mix_Paused(ca));
    a->UnPause();
    audio.Sync();
    EXPECT_FALSE(Mix_Paused(ca));

    a->Stop();
    audio.Sync();
    // A stopped source no longer maps to a channel, which is why the checks after this use the
    // number saved earlier.
    EXPECT_EQ(audio.ChannelOf(*a), -1);
    EXPECT_FALSE(Mix_Playing(ca));
    EXPECT_TRUE(Mix_Playing(cb));
}

// SDL_mixer has one music stream, so a source in the music group takes no channel, and the newest
// one replaces the one before. When that one stops, the stream falls silent; the first source does
// not take over again.
TEST_F(SdlAudioTest, MusicGroupPlaysOnTheOneStream) {
    AudioSource* first = MakeSource(mixer.music());
    AudioSource* second = MakeSource(mixer.music());
    first->Play();
    audio.Sync();
    EXPECT_EQ(audio.MusicSource(), first);
    EXPECT_EQ(audio.ChannelOf(*first), -1);
    EXPECT_TRUE(Mix_PlayingMusic());
    second->Play();
    audio.Sync();
    EXPECT_EQ(audio.MusicSource(), second) << "the music started last plays";
    second->Stop();
    audio.Sync();
    EXPECT_EQ(audio.MusicSource(), nullptr);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, DestroyedSourceFreesItsChannel) {
    AudioSource* a = MakeSource(mixer.sfx());
    a->Play();
    audio.Sync();
    // The channel number is read before the object is destroyed. The next Sync then has to halt a
    // channel whose source no longer exists.
    int ch = audio.ChannelOf(*a);
    ASSERT_GE(ch, 0);
    app.scene().DestroyNow(a->gameObject());
    audio.Sync();
    EXPECT_FALSE(Mix_Playing(ch));
}

// A silent clip has nothing to hand to SDL_mixer, yet the source still counts as playing, so game
// code that waits on it behaves the same.
TEST_F(SdlAudioTest, SilentClipsTakeNoChannel) {
    auto* s = GameObject::Create("Silent")->AddComponent<AudioSource>();
    s->SetClip(std::make_shared<AudioClip>("nothing", 1.0f));
    s->Play();
    audio.Sync();
    EXPECT_EQ(audio.ChannelOf(*s), -1);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
