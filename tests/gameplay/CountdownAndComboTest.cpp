// The level countdown, the star points and the combo, stepped frame by frame on game time.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Haptics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/level/ComboConfig.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/TimeManager.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Twenty frames make one second of game time. The sums are floats, so tests that need a whole
// second to be over run a little longer, such as 1.01 s.
constexpr float kFrame = 0.05f;

// Records what the three static events of TimeManager announce. The constructor subscribes before
// a test starts the timer, so the announcement made inside StartTimer is caught as well.
class CountdownTest : public testing::Test {
protected:
    CountdownTest() {
        // The time scale is shared by all tests in the process, so it is set to 1 here and again
        // in the destructor; a test that freezes time cannot hold up the next one.
        engine::Time::SetTimeScale(1);
        timer = engine::GameObject::Create("Timer")->AddComponent<TimeManager>();
        tokens.push_back(TimeManager::OnTimeChanged.Add([this](float t) { changed.push_back(t); }));
        endedToken = TimeManager::OnTimeEnded.Add([this] { ++ended; });
        addedToken = TimeManager::OnTimeAdded.Add([this](float t) { added.push_back(t); });
    }
    // The events are static and outlive the fixture, while the handlers hold its address. Without
    // the removal, a later test's timer would call into a destroyed object.
    ~CountdownTest() override {
        for (auto t : tokens) TimeManager::OnTimeChanged.Remove(t);
        TimeManager::OnTimeEnded.Remove(endedToken);
        TimeManager::OnTimeAdded.Remove(addedToken);
        engine::Time::SetTimeScale(1);
    }
    void Run(float seconds) { app.RunFor(seconds, kFrame); }

    // Declared first, so the application exists before the constructor body creates the timer
    // object, and it goes after the other members.
    engine::Application app;
    TimeManager* timer = nullptr;
    std::vector<float> changed;
    std::vector<float> added;
    int ended = 0;
    std::vector<engine::Event<float>::Token> tokens;
    engine::Event<>::Token endedToken = 0;
    engine::Event<float>::Token addedToken = 0;
};

TEST_F(CountdownTest, CountsEverySecondDownToZeroAndEndsOnce) {
    timer->StartTimer(90);
    ASSERT_EQ(changed, (std::vector<float>{90})) << "the start is announced at once";
    // Five seconds more than the countdown needs, to show that nothing is announced below 0. The
    // 91 values are the start value and 90 steps.
    Run(95);
    ASSERT_EQ(changed.size(), 91u);
    for (int i = 0; i <= 90; ++i) EXPECT_EQ(changed[static_cast<size_t>(i)], 90.0f - static_cast<float>(i));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer->IsRunning());
    Run(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(CountdownTest, StandsStillWhileGameTimeIsFrozenAndWhilePaused) {
    timer->StartTimer(20);
    Run(2.01f);
    EXPECT_EQ(timer->GetCurrentTime(), 18);
    // Frames still run at scale 0, but game time does not advance, so 30 s of them take nothing
    // off the 18 left.
    engine::Time::SetTimeScale(0);
    Run(30);
    EXPECT_EQ(timer->GetCurrentTime(), 18);
    engine::Time::SetTimeScale(1);
    timer->PauseTimer(true);
    changed.clear();
    Run(15);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(timer->GetCurrentTime(), 18);
    timer->PauseTimer(false);
    // 2.01 s had passed before the freeze. One more second of running time gives exactly one step,
    // 18 to 17, so neither the freeze nor the pause is caught up on.
    Run(1.01f);
    EXPECT_EQ(changed, (std::vector<float>{17}));
    EXPECT_EQ(ended, 0);
}

TEST_F(CountdownTest, AddedTimeIsAnnouncedAloneAndCountedAtTheNextSecond) {
    timer->StartTimer(10.5f);
    timer->AddTime(30);
    EXPECT_EQ(added, (std::vector<float>{30}));
    EXPECT_EQ(changed, (std::vector<float>{10.5f})) << "adding raises no change of its own";
    // 10.5 + 30 makes 40.5, and the first step takes 1 off: 39.5. The 30 s were in the count
    // without an announcement of 40.5.
    Run(1.01f);
    EXPECT_EQ(changed.back(), 39.5f);
    // A fraction is counted in whole steps: 0.5 left ends one second later at -0.5.
    Run(39.5f);
    EXPECT_EQ(changed.back(), 0.5f);
    EXPECT_EQ(ended, 0);
    // After 40 steps 0.5 is left, which is still above zero, so the countdown goes on. The 41st
    // step gives -0.5, and that value is announced as it is, not clamped to 0.
    Run(1.0f);
    EXPECT_EQ(changed.back(), -0.5f);
    EXPECT_EQ(ended, 1);
}

TEST_F(CountdownTest, StartingWhileOneRunsReplacesIt) {
    timer->StartTimer(10);
    Run(3.01f);
    // Three seconds into the first countdown. Had it kept running beside the new one, the next
    // five seconds would bring more than five announcements.
    timer->StartTimer(60);
    EXPECT_EQ(changed.back(), 60);
    changed.clear();
    Run(5);
    EXPECT_EQ(changed, (std::vector<float>{59, 58, 57, 56, 55})) << "one countdown, one step a second";
    // A stopped countdown announces nothing further and does not count as ended.
    timer->StopTimer();
    Run(5);
    EXPECT_EQ(changed.size(), 5u);
    EXPECT_EQ(ended, 0);
}

// No frame is run here: both the announcement of 0 and the end come from inside the StartTimer
// call.
TEST_F(CountdownTest, ALevelWithoutTimeEndsAtOnce) {
    timer->StartTimer(0);
    EXPECT_EQ(changed, (std::vector<float>{0}));
    EXPECT_EQ(ended, 1);
}

// Both handlers write to one list, so the order across the two events is checked too. A reset
// gives "=0" even when the points are 0 already, and adding gives "+v" even for 0, without a
// change event of its own.
TEST(PointManagerTest, ResetAndAddAlwaysAnnounce) {
    PointManager::ResetForTests();
    std::vector<std::string> seen;
    auto a = PointManager::OnPointAdded.Add([&](int32_t v) { seen.push_back("+" + std::to_string(v)); });
    auto c = PointManager::OnPointChanged.Add([&](int32_t v) { seen.push_back("=" + std::to_string(v)); });
    PointManager::I()->ResetPoint();
    PointManager::I()->AddPoint(0);
    PointManager::I()->AddPoint(3);
    EXPECT_EQ(PointManager::I()->GetCurrentPoint(), 3);
    PointManager::I()->ResetPoint();
    EXPECT_EQ(seen, (std::vector<std::string>{"=0", "+0", "+3", "=0"}));
    // The handlers refer to a local list, so they must be gone before the test returns.
    PointManager::OnPointAdded.Remove(a);
    PointManager::OnPointChanged.Remove(c);
}

// Sets up a combo manager with sound and haptics around it, and a small cooldown table. The static
// combo event is written down as "combo/cooldown" texts.
class ComboTest : public testing::Test {
protected:
    ComboTest() {
        engine::Time::SetTimeScale(1);
        engine::Haptics::Played().clear();
        engine::GameObject* sound = engine::GameObject::Create("Sound");
        // The object stays inactive while its player count and sound list are filled in, so both
        // are in place when it is switched on.
        sound->SetActive(false);
        sounds = sound->AddComponent<molvane::SoundManager>();
        // More players than any test here starts sounds (eleven at most), so each sound can keep a
        // player to itself and SoundsPlayed can list them one by one. The 30 s clips outlast the
        // longest run, about 13 s.
        sounds->_sfxAudioSourceCount = 64;
        for (const char* id : {"sfx-combo-1", "sfx-combo-2", "sfx-combo-3", "sfx-combo-4", "sfx-combo-5"}) {
            auto so = std::make_shared<molvane::SoundSO>();
            so->identifier = id;
            so->clip = std::make_shared<engine::AudioClip>(id, 30.0f);
            sounds->_cachedSoundSOs.push_back(so);
        }
        sound->SetActive(true);
        engine::GameObject::Create("Haptics")->AddComponent<molvane::VibrationManager>();
        combo = engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
        // Each row is a combo and its cooldown in seconds. Combo 3 has a fraction and combo 4 has
        // none at all, for the edge cases below; combos from 5 on have no row.
        config.SetDatas({{1, 3}, {2, 3}, {3, 2.5f}, {4, 0}});
        combo->SetComboConfig(&config);
        token = ComboManager::OnCurComboChanged.Add(
            [this](int32_t c, float cd) { announced.push_back(std::to_string(c) + "/" + Short(cd)); });
    }
    ~ComboTest() override { ComboManager::OnCurComboChanged.Remove(token); }
    // Cuts the zeros that std::to_string adds: "2.500000" becomes "2.5", and "3.000000" becomes
    // "3." and then "3". The erase stops at the point, so zeros before it stay.
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    void Run(float seconds) { app.RunFor(seconds, kFrame); }
    // The combo sounds started so far, in the order of their players.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> played;
        for (const engine::AudioSource* source : sounds->SfxSources())
            if (source->clip() && source->playCount() > 0) played.push_back(source->clip()->name());
        return played;
    }

    engine::Application app;
    molvane::SoundManager* sounds = nullptr;
    ComboManager* combo = nullptr;
    ComboConfig config;
    std::vector<std::string> announced;
    engine::Event<int32_t, float>::Token token = 0;
};

TEST_F(ComboTest, MatchesWithinTheCooldownRaiseTheComboALateOneStartsAgain) {
    EXPECT_EQ(combo->StartCombo(1), 1);
    Run(1.01f);
    EXPECT_EQ(combo->StartCombo(1), 2);
    // The second match began a new cooldown of 3 s, the one for combo 2, so 4.01 s without a match
    // is past its end.
    Run(4.01f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
    EXPECT_EQ(combo->StartCombo(1), 1);
}

TEST_F(ComboTest, StartAnnouncesTwiceThenEachSecondThenTheEnd) {
    combo->StartCombo(1);
    EXPECT_EQ(announced, (std::vector<std::string>{"1/3", "1/3"}));
    // The last second is announced as "0/0" and not as "1/0": when the cooldown runs out, the
    // combo is cleared before the announcement.
    Run(3.01f);
    EXPECT_EQ(announced, (std::vector<std::string>{"1/3", "1/3", "1/2", "1/1", "0/0"}));
}

TEST_F(ComboTest, AFractionalCooldownEndsAtTheNextWholeSecond) {
    combo->SetCurrentCombo(2);
    combo->StartCombo(1);  // combo 3: 2.5 s
    // The cooldown goes 2.5, 1.5, 0.5 and ends with the third step. At 2.9 s the combo is still
    // alive although 2.5 s are over; at 3.05 s it is gone.
    Run(2.9f);
    EXPECT_EQ(combo->CurrentCombo(), 3);
    Run(0.15f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
}

TEST_F(ComboTest, AComboWithoutARowLastsThreeSecondsAndAZeroCooldownEndsAtOnce) {
    combo->SetCurrentCombo(6);
    EXPECT_EQ(combo->StartCombo(1), 7);
    EXPECT_EQ(combo->CurrentCooldown(), 3);
    combo->ResetCombo();
    combo->SetCurrentCombo(3);
    // The combo rises to 4 and ends again inside the call, so the returned value is 0 and not 4.
    EXPECT_EQ(combo->StartCombo(1), 0) << "combo 4 has a cooldown of 0";
    EXPECT_EQ(announced.back(), "0/0");
}

TEST_F(ComboTest, TheCooldownWaitsWhileGameTimeIsFrozen) {
    combo->StartCombo(1);
    engine::Time::SetTimeScale(0);
    Run(10);
    EXPECT_EQ(combo->CurrentCombo(), 1);
    engine::Time::SetTimeScale(1);
    Run(3.01f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
}

TEST_F(ComboTest, TheCooldownStandsStillWhilePausedAndGoesOnWithTheRestOfItsSecond) {
    std::vector<bool> pauses;
    const auto pauseToken =
        ComboManager::OnCooldownPaused.Add([&](bool paused) { pauses.push_back(paused); });
    combo->StartCombo(1);  // 3 s
    Run(0.5f);
    combo->SetCooldownPaused(true);
    // A repeated pause raises no event, which is why the list at the end holds a single true.
    combo->SetCooldownPaused(true);  // once
    Run(10);
    EXPECT_EQ(combo->CurrentCombo(), 1);
    EXPECT_EQ(combo->CurrentCooldown(), 3) << "not a second has passed unpaused";
    combo->SetCooldownPaused(false);
    // 0.5 s before the pause and 0.55 s after it make 1.05 s, just enough for the first step, 3 to
    // 2. A second started afresh at the resume would still be under way.
    Run(0.55f);
    EXPECT_EQ(combo->CurrentCooldown(), 2) << "the second that was under way ends after its rest";
    Run(2.0f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    ComboManager::OnCooldownPaused.Remove(pauseToken);
}

TEST_F(ComboTest, ResetStopsTheCooldownAndAnnouncesZero) {
    combo->StartCombo(1);
    combo->ResetCombo();
    EXPECT_EQ(announced.back(), "0/0");
    const size_t count = announced.size();
    Run(5);
    EXPECT_EQ(announced.size(), count);
}

TEST_F(ComboTest, SoundsAndHapticsFollowTheComboBands) {
    // Without rows each combo gets the default cooldown, and no frame runs between the matches, so
    // the combo climbs from 1 to 11 unbroken.
    config.SetDatas({});
    for (int i = 0; i < 11; ++i) combo->StartCombo(1);
    // Each of the first four sounds covers two combos, 1-2 up to 7-8, and the fifth covers 9 and
    // above. The haptics change elsewhere: medium up to combo 4, soft from 5.
    EXPECT_EQ(SoundsPlayed(),
              (std::vector<std::string>{"sfx-combo-1", "sfx-combo-1", "sfx-combo-2", "sfx-combo-2",
                                        "sfx-combo-3", "sfx-combo-3", "sfx-combo-4", "sfx-combo-4",
                                        "sfx-combo-5", "sfx-combo-5", "sfx-combo-5"}));
    const int medium = static_cast<int>(molvane::VibrationManager::EHapticType::MediumImpact);
    const int soft = static_cast<int>(molvane::VibrationManager::EHapticType::SoftImpact);
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector<int>{medium, medium, medium, medium, soft, soft, soft, soft, soft, soft, soft}));
    EXPECT_EQ(ComboManager::ComboSound(0), nullptr);
    EXPECT_EQ(ComboManager::ComboSound(-3), nullptr);
}

TEST(ComboConfigTest, TheShippedTableLoadsAndALaterRowWins) {
    boardtest::ShippedGameData data;
    engine::Application app;
    ComboConfig shipped;
    ASSERT_TRUE(shipped.Load(ComboConfig::PATH));
    EXPECT_FALSE(shipped.Datas().empty());
    // A cooldown of 0 would end the combo in the same call that raises it, so no shipped row may
    // have one.
    for (const auto& row : shipped.Datas()) EXPECT_GT(row.cooldown, 0) << "combo " << row.combo;
    ComboConfig table;
    table.SetDatas({{2, 5}, {2, 7}});
    EXPECT_EQ(table.CooldownOf(2), 7);
    EXPECT_EQ(table.CooldownOf(9), ComboConfig::DEFAULT_COOLDOWN);
}

}  // namespace
