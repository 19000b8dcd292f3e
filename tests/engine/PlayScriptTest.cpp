/*
 * Checks the text scripts that drive a run, from parsing to playback. Parse turns lines of time,
 * event name and arguments into events, or into one error with its line number; two parameterised
 * tables hold accepted and refused texts. The player fixture then hands parsed events to a
 * PlayScriptPlayer around a real Application loop, while a system hook records what Input showed
 * in each frame. Time is simulated at 60 frames per second, so the expected frame indexes follow
 * from the times in the script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/PlayScript.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

using namespace engine;
using Kind = PlayScriptEvent::Kind;

namespace {

// A UTF-8 byte-order mark, as some editors save a text file with.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// One accepted text and the single event it must give. Fields that the event does not use are
// expected to be zero or empty, so the table also checks that nothing stray ends up in them.
struct GoodLine {
    std::string text;
    Kind kind;
    double time;
    Vector2 from;
    Vector2 to;
    double seconds;
    std::string file;
};

class PlayScriptGoodLineTest : public testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGoodLineTest, ReadsTheEvent) {
    const GoodLine& c = GetParam();
    PlayScript s = PlayScript::Parse(c.text);
    ASSERT_TRUE(s.ok()) << s.error()->message;
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(s.events().size(), 1u);
    const PlayScriptEvent& e = s.events()[0];
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_DOUBLE_EQ(e.time, c.time);
    EXPECT_EQ(e.from, c.from);
    EXPECT_EQ(e.to, c.to);
    EXPECT_DOUBLE_EQ(e.seconds, c.seconds);
    EXPECT_EQ(e.file, c.file);
}

// Apart from plain events, the table covers tabs and repeated spaces, a comment after an event, a
// carriage return at the line's end, comment and blank lines in front, and a byte-order mark at
// the start. 86400, the seconds in a day, is still accepted both as a time and as a drag length.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptGoodLineTest,
    testing::Values(GoodLine{"0 down 10 20", Kind::Down, 0, {10, 20}, {}, 0, ""},
                    GoodLine{"1.5 move 1080 1920", Kind::Move, 1.5, {1080, 1920}, {}, 0, ""},
                    GoodLine{"2 up 0 0", Kind::Up, 2, {0, 0}, {}, 0, ""},
                    GoodLine{"  3\ttap   540 960  ", Kind::Tap, 3, {540, 960}, {}, 0, ""},
                    GoodLine{"4 drag 100 200 300 400 0.5", Kind::Drag, 4, {100, 200}, {300, 400}, 0.5, ""},
                    GoodLine{"4 drag 1 2 3 4 0", Kind::Drag, 4, {1, 2}, {3, 4}, 0, ""},
                    GoodLine{"5 back", Kind::Back, 5, {}, {}, 0, ""},
                    GoodLine{"6 pause # the home key", Kind::Pause, 6, {}, {}, 0, ""},
                    GoodLine{"7 resume\r", Kind::Resume, 7, {}, {}, 0, ""},
                    GoodLine{"8 screenshot out/home.png", Kind::Screenshot, 8, {}, {}, 0, "out/home.png"},
                    GoodLine{"# the run\n\n9 quit\n", Kind::Quit, 9, {}, {}, 0, ""},
                    GoodLine{kByteOrderMark + "0 tap 5 6", Kind::Tap, 0, {5, 6}, {}, 0, ""},
                    GoodLine{"86400 quit", Kind::Quit, 86400, {}, {}, 0, ""},
                    GoodLine{"0 drag 1 2 3 4 86400", Kind::Drag, 0, {1, 2}, {3, 4}, 86400, ""}));

// A refused text, the line its error must name (counted from 1) and a part of the message.
// Matching a part leaves the rest of the wording free to change.
struct BadLine {
    std::string text;
    int line;
    std::string fragment;
};

class PlayScriptBadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptBadLineTest, StopsAtTheLineWithAReason) {
    const BadLine& c = GetParam();
    PlayScript s = PlayScript::Parse(c.text);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error()->line, c.line);
    EXPECT_NE(s.error()->message.find(c.fragment), std::string::npos) << s.error()->message;
    // An error leaves no events at all, even when lines before it were good, as in "0 tap 10 10\n1
    // jump".
    EXPECT_TRUE(s.events().empty());
}

// Coordinates are held to a 1080 x 1920 reference with both ends included: 1081 and 1921 are
// refused here, while 1080 and 1920 pass in the table above. A time may not be earlier than the
// one before it. "nan" and "inf" need refusing on purpose, since the C library's number parsing
// accepts them. A byte-order mark on the second line is read as part of the number and refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptBadLineTest,
    testing::Values(BadLine{"tap 10 10", 1, "'tap' is not a number"},
                    BadLine{"0 tap 10 10\n1 jump", 2, "unknown event 'jump'"},
                    BadLine{"# ok\n\n0 tap 10", 3, "expected 'T tap X Y'"},
                    BadLine{"0 tap 10 10 10", 1, "expected 'T tap X Y'"},
                    BadLine{"0 tap ten 10", 1, "'ten' is not a number"},
                    BadLine{"0 tap 1081 10", 1, "x '1081' is outside"},
                    BadLine{"0 down 10 -1", 1, "y '-1' is outside"},
                    BadLine{"0 drag 0 0 10 1921 1", 1, "y '1921' is outside"},
                    BadLine{"0 drag 0 0 10 10", 1, "T drag X1 Y1 X2 Y2 SECONDS"},
                    BadLine{"0 drag 0 0 10 10 -1", 1, "drag time"}, BadLine{"-1 back", 1, "below 0"},
                    BadLine{"nan back", 1, "not a number"}, BadLine{"inf back", 1, "not a number"},
                    BadLine{"1x back", 1, "not a number"}, BadLine{"0 back now", 1, "expected 'T back'"},
                    BadLine{"0 screenshot", 1, "one file name"},
                    BadLine{"0 screenshot a b", 1, "one file name"}, BadLine{"3", 1, "missing"},
                    BadLine{"2 back\n1 back", 2, "earlier than the line before"},
                    BadLine{"0 tap 540 960\n1e300 quit", 2, "the time '1e300' is more than a day"},
                    BadLine{"86400.5 quit", 1, "more than a day"},
                    BadLine{"0 drag 0 0 10 10 1e300", 1, "the drag time '1e300' is more than a day"},
                    BadLine{"0 tap 1 1\n" + kByteOrderMark + "1 quit", 2, "is not a number"}));

TEST(PlayScriptTest, KeepsLineNumbersAndOrder) {
    PlayScript s = PlayScript::Parse("# demo\n0 tap 1 1\n\n0 screenshot a.png\n2.5 quit");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[0].line, 2);
    EXPECT_EQ(s.events()[1].line, 4);
    EXPECT_EQ(s.events()[2].line, 5);
}

TEST(PlayScriptTest, AnUnreadableFileIsAnErrorOfTheFileAlone) {
    PlayScript s = PlayScript::Load("/nonexistent/folder/play.txt");
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error()->line, 0);
    EXPECT_EQ(s.error()->Describe("/nonexistent/folder/play.txt"),
              "/nonexistent/folder/play.txt: no such script file");
    EXPECT_EQ((PlayScriptError{3, "unknown event 'jump'"}.Describe("play.txt")),
              "play.txt:3: unknown event 'jump'");
}

// A folder opens as a stream on Linux but reads as nothing: it is refused, not played as an empty
// script that ends the run at once with success.
TEST(PlayScriptTest, AFolderIsRefusedAsAScript) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    PlayScript s = PlayScript::Load(folder);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error()->line, 0);
    EXPECT_EQ(s.error()->Describe(folder), folder + ": the script is a folder, not a file");
}

// Script points count down from the top left of a 1080 x 1920 reference, screen points up from the
// bottom left. On a 540 x 960 screen (540, 480) is halved to (270, 240), and the flip gives 960 -
// 240 = 720.
TEST(PlayScriptTest, ReferencePointsBecomeScreenPointsFromTheBottom) {
    struct Case {
        Vector2 reference, screen, expected;
    };
    const Case cases[] = {
        {{0, 0}, {1080, 1920}, {0, 1920}},
        {{1080, 1920}, {1080, 1920}, {1080, 0}},
        {{540, 480}, {1080, 1920}, {540, 1440}},
        {{540, 480}, {540, 960}, {270, 720}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayScript::ReferenceToScreen(c.reference, c.screen), c.expected);
}

// Runs a script against a real frame loop and records what each frame's Input shows.
class PlayScriptPlayerTest : public testing::Test {
protected:
    struct Seen {
        bool down, held, up, back;
        Vector2 position;
    };

    // Parses the text and runs up to `frames` frames, stopping early once quit is requested.
    // BeforeFrame comes ahead of Step so that the events due are in Input when the hook reads it,
    // and AfterFrame follows so that a screenshot shows the finished frame.
    void Play(const std::string& text, int frames) {
        PlayScript s = PlayScript::Parse(text);
        // A failed ASSERT returns from this helper alone: the calling test goes on with player
        // still null and seen empty.
        ASSERT_TRUE(s.ok()) << s.error()->message;
        PlayScriptPlayer::Hooks hooks;
        // Notes the frame count at the moment of the call and fails for one agreed name, so a test
        // can check both the timing and the failure count.
        hooks.screenshot = [this](const std::string& file) {
            shots.push_back(file + "@" + std::to_string(Time::frameCount()));
            return file != "fail.png";
        };
        hooks.setPaused = [this](bool p) { app.SetPaused(p); };
        hooks.quit = [this] { app.Quit(); };
        player = std::make_unique<PlayScriptPlayer>(s.events(), hooks);
        int hook = app.AddSystem([this] {
            seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                            Input::GetMouseButtonUp(0), Input::GetKeyDown(KeyCode::Escape),
                            Vector2(Input::mousePosition())});
        });
        for (int i = 0; i < frames && !app.QuitRequested(); ++i) {
            // Each time is computed from the frame number; adding up 1/60 would gather rounding
            // errors and could move an event to the next frame.
            double now = i / 60.0;
            player->BeforeFrame(now);
            app.Step(1.0f / 60.0f);
            player->AfterFrame(now);
        }
        app.RemoveHook(hook);
    }

    // The screen has the size of the script's reference, so points are only flipped: (100, 200)
    // becomes (100, 1720).
    void SetUp() override { Screen::SetSize(1080, 1920); }

    Application app;
    std::unique_ptr<PlayScriptPlayer> player;
    std::vector<Seen> seen;
    std::vector<std::string> shots;
};

TEST_F(PlayScriptPlayerTest, TapPressesForOneFrame) {
    Play("0.05 tap 100 200", 6);
    ASSERT_EQ(seen.size(), 6u);
    // 0.05 s is due at the frame that starts at 3/60 s.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(seen[i].down || seen[i].held) << i;
    EXPECT_TRUE(seen[3].down);
    EXPECT_TRUE(seen[3].held);
    EXPECT_EQ(seen[3].position, Vector2(100, 1720));
    EXPECT_TRUE(seen[4].up);
    EXPECT_FALSE(seen[4].held);
    EXPECT_FALSE(seen[5].up);
    EXPECT_TRUE(player->Done());
}

TEST_F(PlayScriptPlayerTest, DragMovesEveryFrameAndReleasesAtItsEnd) {
    // 0.1 s is six frames: pressed in frame 0, moving in frames 1 to 5, released at the end point
    // in frame 6.
    Play("0 drag 0 0 600 0 0.1", 10);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].position, Vector2(0, 1920));
    // Frames start at i/60 s: the finger is at i/6 of the way.
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(seen[i].held) << i;
        EXPECT_NEAR(seen[i].position.x, 600.0f * i / 6.0f, 0.01f) << i;
    }
    EXPECT_TRUE(seen[6].up);
    EXPECT_EQ(seen[6].position, Vector2(600, 1920));
    EXPECT_FALSE(seen[7].held);
    EXPECT_TRUE(player->Done());
}

TEST_F(PlayScriptPlayerTest, BackIsEscapeForOneFrame) {
    Play("0 back", 3);
    EXPECT_TRUE(seen[0].back);
    EXPECT_FALSE(seen[1].back);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(PlayScriptPlayerTest, PauseResumeAndQuitReachTheApplication) {
    // Passes the application's pause and quit calls on to the test's locals. The pointers start
    // out unset, so they must be assigned before Play steps the application.
    struct Watcher : Component {
        std::vector<bool>* pauses;
        int* quits;
        void OnApplicationPause(bool p) override { pauses->push_back(p); }
        void OnApplicationQuit() override { ++*quits; }
    };
    std::vector<bool> pauses;
    int quits = 0;
    auto* w = GameObject::Create("Watcher")->AddComponent<Watcher>();
    w->pauses = &pauses;
    w->quits = &quits;
    Play("0 pause\n0.02 resume\n0.05 quit\n1 tap 1 1", 100);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(seen.size(), 4u);  // the frame at 3/60 s ran, then the loop ended
    // The tap at 1 s was still waiting when quit ended the loop.
    EXPECT_FALSE(player->Done());
}

TEST_F(PlayScriptPlayerTest, ScreenshotsAreTakenAfterTheirFrameAndFailuresCounted) {
    Play("0 screenshot first.png\n0.1 screenshot fail.png\n0.1 screenshot last.png", 8);
    // The frame counter reads 1 in the first frame, so the shots at 0.1 s, due in frame index 6,
    // read 7. The failed shot does not keep the one after it from being taken.
    EXPECT_EQ(shots, (std::vector<std::string>{"first.png@1", "fail.png@7", "last.png@7"}));
    EXPECT_EQ(player->screenshotFailures(), 1);
}

}  // namespace
