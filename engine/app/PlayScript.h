#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A scripted run: one event a line, at a time in seconds since the start of the run, with points in
// reference-canvas pixels (1080 x 1920, origin top left):
//   T down X Y | T move X Y | T up X Y | T tap X Y | T drag X1 Y1 X2 Y2 SECONDS
//   T back | T pause | T resume | T screenshot FILE | T quit
// '#' starts a comment; blank lines are skipped; times never go back from one line to the next.
struct PlayScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Drag, Back, Pause, Resume, Screenshot, Quit };
    Kind kind = Kind::Tap;
    double time = 0;
    Vector2 from;  // reference pixels
    Vector2 to;    // drag end
    double seconds = 0;
    std::string file;
    int line = 0;
};

struct PlayScriptError {
    int line = 0;  // 0: the file as a whole (it cannot be read)
    std::string message;
    // "FILE:LINE: message", or "FILE: message" for the file as a whole.
    std::string Describe(const std::string& file) const;
};

class PlayScript {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // The latest time and the longest drag a script may ask for: a day.
    static constexpr double kMaxSeconds = 86400;

    // Reads a whole script (a leading UTF-8 byte-order mark is skipped); the first bad line gives an
    // error with its number.
    static PlayScript Parse(std::string_view text);
    // Reads a script file; an unreadable file is an error of the file (line 0).
    static PlayScript Load(const std::string& path);

    bool ok() const { return !error_; }
    const std::optional<PlayScriptError>& error() const { return error_; }
    const std::vector<PlayScriptEvent>& events() const { return events_; }

    // A reference-canvas point (origin top left) in screen pixels (origin bottom left).
    static Vector2 ReferenceToScreen(Vector2 reference, Vector2 screenSize);

private:
    std::vector<PlayScriptEvent> events_;
    std::optional<PlayScriptError> error_;
};

// Plays a script into the frame loop. Before each frame it injects the input that is due (a tap is
// a press released on the next frame, a drag moves every frame and releases at its end, back is the
// Escape key for one frame) and pauses or resumes; after the frame it takes the screenshots that are
// due and asks to quit.
class PlayScriptPlayer {
public:
    struct Hooks {
        std::function<bool(const std::string& file)> screenshot;  // false when it could not be written
        std::function<void(bool paused)> setPaused;
        std::function<void()> quit;
        std::function<Vector2()> screenSize;  // the screen in pixels (Screen by default)
    };

    PlayScriptPlayer(std::vector<PlayScriptEvent> events, Hooks hooks);

    // `now`: seconds since the run started, at the start of the frame about to run.
    void BeforeFrame(double now);
    void AfterFrame(double now);

    // Every event has been played, drags and taps included.
    bool Done() const;
    int screenshotFailures() const { return screenshotFailures_; }

private:
    struct ActiveDrag {
        PlayScriptEvent event;
        bool released = false;
    };
    Vector2 ToScreen(Vector2 reference) const;
    bool Due(const PlayScriptEvent& e, double now) const { return e.time <= now + 1e-9; }
    static bool RunsAfterFrame(const PlayScriptEvent& e);

    std::vector<PlayScriptEvent> events_;
    size_t nextBefore_ = 0;
    size_t nextAfter_ = 0;
    Hooks hooks_;
    std::vector<Vector2> pendingUps_;
    bool pendingBackUp_ = false;
    std::vector<ActiveDrag> drags_;
    int screenshotFailures_ = 0;
};

}  // namespace engine
