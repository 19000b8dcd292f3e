/*
 * Turns the text of a timed script into a checked list of events, then feeds that list into the
 * frame loop as input and hook calls. Load hands a file's text to Parse, which splits and checks
 * it line by line and stops at the first bad one. The player walks the finished list with two
 * separate positions, one for the work before a frame and one for the work after it. Within a
 * frame BeforeFrame has to run first, and releases and drags it starts are finished by its later
 * calls.
 */
#include "engine/app/PlayScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The pieces are views into `line`, so they last only as long as the text behind it. Runs of
// spaces or tabs give no empty pieces.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Takes the whole text or nothing: "1.5" gives 1.5, but "1.5s" fails because parsing stops before
// the end. from_chars also reads "inf" and "nan"; the finite test keeps them out, since nan would
// slip through the callers' below-and-above range checks.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Verb {
    const char* name;
    PlayScriptEvent::Kind kind;
    // -1 marks a verb that takes one file name instead.
    int numbers;  // numbers after the verb
    const char* usage;
};
// ReadLine depends on the shape of these rows: at most five numbers, which is the size of its
// array, with X Y pairs first.
constexpr Verb kVerbs[] = {
    {"down", PlayScriptEvent::Kind::Down, 2, "T down X Y"},
    {"move", PlayScriptEvent::Kind::Move, 2, "T move X Y"},
    {"up", PlayScriptEvent::Kind::Up, 2, "T up X Y"},
    {"tap", PlayScriptEvent::Kind::Tap, 2, "T tap X Y"},
    {"drag", PlayScriptEvent::Kind::Drag, 5, "T drag X1 Y1 X2 Y2 SECONDS"},
    {"back", PlayScriptEvent::Kind::Back, 0, "T back"},
    {"pause", PlayScriptEvent::Kind::Pause, 0, "T pause"},
    {"resume", PlayScriptEvent::Kind::Resume, 0, "T resume"},
    {"screenshot", PlayScriptEvent::Kind::Screenshot, -1, "T screenshot FILE"},
    {"quit", PlayScriptEvent::Kind::Quit, 0, "T quit"},
};

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Reads one line that is not blank; an error message when it is bad.
std::optional<std::string> ReadLine(const std::vector<std::string_view>& tokens, PlayScriptEvent& e) {
    std::optional<double> time = Number(tokens[0]);
    if (!time) return "the time " + Quote(tokens[0]) + " is not a number of seconds";
    if (*time < 0) return "the time " + Quote(tokens[0]) + " is below 0";
    if (*time > PlayScript::kMaxSeconds)
        return "the time " + Quote(tokens[0]) + " is more than a day (86400 s)";
    e.time = *time;
    if (tokens.size() < 2) return "an event is missing after the time";
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
        if (tokens[1] == v.name) verb = &v;
    if (!verb)
        return "unknown event " + Quote(tokens[1]) +
               " (down, move, up, tap, drag, back, pause, resume, screenshot or quit)";
    e.kind = verb->kind;
    size_t args = tokens.size() - 2;
    // Pieces are split at blanks, so a file name with a space counts as two arguments and is
    // refused here.
    if (verb->numbers < 0) {
        if (args != 1) return std::string("expected '") + verb->usage + "' with one file name";
        e.file = std::string(tokens[2]);
        return std::nullopt;
    }
    if (args != static_cast<size_t>(verb->numbers)) return std::string("expected '") + verb->usage + "'";
    double values[5] = {};
    for (size_t i = 0; i < args; ++i) {
        std::optional<double> v = Number(tokens[2 + i]);
        if (!v) return "'" + std::string(tokens[2 + i]) + "' is not a number in '" + verb->usage + "'";
        values[i] = *v;
    }
    // Checks the X Y pairs: values 0 and 1 for a tap, also 2 and 3 for a drag. A drag's fifth
    // value is its duration, so the loop ends before it. The edges count as inside: x = 1080
    // passes.
    for (size_t i = 0; i + 1 < args && i < 4; i += 2) {
        if (values[i] < 0 || values[i] > PlayScript::kReferenceWidth)
            return "x " + Quote(tokens[2 + i]) + " is outside the canvas (0 to 1080)";
        if (values[i + 1] < 0 || values[i + 1] > PlayScript::kReferenceHeight)
            return "y " + Quote(tokens[3 + i]) + " is outside the canvas (0 to 1920)";
    }
    if (args >= 2) e.from = {static_cast<float>(values[0]), static_cast<float>(values[1])};
    if (verb->kind == PlayScriptEvent::Kind::Drag) {
        e.to = {static_cast<float>(values[2]), static_cast<float>(values[3])};
        if (values[4] < 0) return "the drag time " + Quote(tokens[6]) + " is below 0";
        if (values[4] > PlayScript::kMaxSeconds)
            return "the drag time " + Quote(tokens[6]) + " is more than a day (86400 s)";
        e.seconds = values[4];
    }
    return std::nullopt;
}

}  // namespace

std::string PlayScriptError::Describe(const std::string& file) const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

PlayScript PlayScript::Parse(std::string_view text) {
    PlayScript script;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first time and Number would refuse it.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    double previous = 0;
    size_t start = 0;
    // The pass that reaches the end of the text leaves through a break. After a final newline
    // there is one more pass, on an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // A '#' cuts the line wherever it stands, even inside a file name. The carriage return of
        // a Windows line ending goes next, because Split would keep it and "back\r" would match no
        // verb.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> tokens = Split(line);
        if (tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        PlayScriptEvent e;
        e.line = number;
        if (std::optional<std::string> error = ReadLine(tokens, e)) {
            // Earlier good events are dropped too, so a script with an error never offers part of
            // a run.
            script.events_.clear();
            script.error_ = PlayScriptError{number, *error};
            return script;
        }
        // Equal times pass and keep their file order. The player relies on this sorting, as it
        // stops at the first event that is not yet due.
        if (e.time < previous) {
            std::ostringstream msg;
            msg << "the time " << tokens[0] << " is earlier than the line before (" << previous << ")";
            script.events_.clear();
            script.error_ = PlayScriptError{number, msg.str()};
            return script;
        }
        previous = e.time;
        script.events_.push_back(std::move(e));
        if (end == text.size()) break;
    }
    return script;
}

PlayScript PlayScript::Load(const std::string& path) {
    // On Linux a folder can open as a stream yet give no text, which Parse would accept as an
    // empty script.
    std::error_code folderError;
    if (std::filesystem::is_directory(path, folderError)) {
        PlayScript script;
        script.error_ = PlayScriptError{0, "the script is a folder, not a file"};
        return script;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PlayScript script;
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        script.error_ = PlayScriptError{0, exists ? "cannot read the script file" : "no such script file"};
        return script;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

// Scales each axis on its own and flips y. On a 540 x 960 screen, (270, 480) becomes x = 270 * 540
// / 1080 = 135 and y = 960 - 480 * 960 / 1920 = 720.
Vector2 PlayScript::ReferenceToScreen(Vector2 reference, Vector2 screenSize) {
    return {reference.x * screenSize.x / kReferenceWidth,
            screenSize.y - reference.y * screenSize.y / kReferenceHeight};
}

PlayScriptPlayer::PlayScriptPlayer(std::vector<PlayScriptEvent> events, Hooks hooks)
    : events_(std::move(events)), hooks_(std::move(hooks)) {}

// The size is asked for on each call, so points follow a screen that changes size during the run.
Vector2 PlayScriptPlayer::ToScreen(Vector2 reference) const {
    Vector2 size = hooks_.screenSize
                       ? hooks_.screenSize()
                       : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return PlayScript::ReferenceToScreen(reference, size);
}

bool PlayScriptPlayer::RunsAfterFrame(const PlayScriptEvent& e) {
    return e.kind == PlayScriptEvent::Kind::Screenshot || e.kind == PlayScriptEvent::Kind::Quit;
}

// Old releases go out before new presses, so a tap due now starts after the previous tap has
// ended.
void PlayScriptPlayer::BeforeFrame(double now) {
    // Releases held over from the frame before.
    for (Vector2 p : pendingUps_) Input::InjectPointerUp(p);
    pendingUps_.clear();
    if (pendingBackUp_) {
        Input::InjectKeyUp(KeyCode::Escape);
        pendingBackUp_ = false;
    }
    for (ActiveDrag& d : drags_) {
        if (d.released) continue;
        // The share of the drag that has passed: one starting at 2 s and lasting 0.5 s is at 0.5
        // when `now` is 2.25. A drag of zero seconds counts as finished, which also avoids
        // dividing by zero.
        double t = d.event.seconds > 0 ? (now - d.event.time) / d.event.seconds : 1;
        // The small margin absorbs rounding. A late frame can give a share above 1, so the end
        // point itself is used and the pointer never overshoots.
        if (t >= 1 - 1e-9) {
            Input::InjectPointerMove(ToScreen(d.event.to));
            Input::InjectPointerUp(ToScreen(d.event.to));
            d.released = true;
        } else {
            Input::InjectPointerMove(
                ToScreen(Vector2::Lerp(d.event.from, d.event.to, static_cast<float>(t))));
        }
    }
    std::erase_if(drags_, [](const ActiveDrag& d) { return d.released; });

    for (; nextBefore_ < events_.size() && Due(events_[nextBefore_], now); ++nextBefore_) {
        const PlayScriptEvent& e = events_[nextBefore_];
        switch (e.kind) {
            case PlayScriptEvent::Kind::Down:
                Input::InjectPointerDown(ToScreen(e.from));
                break;
            case PlayScriptEvent::Kind::Move:
                Input::InjectPointerMove(ToScreen(e.from));
                break;
            case PlayScriptEvent::Kind::Up:
                Input::InjectPointerUp(ToScreen(e.from));
                break;
            case PlayScriptEvent::Kind::Tap:
                Input::InjectPointerDown(ToScreen(e.from));
                // Keeps the converted point, so the release lands on the same pixel as the press
                // even if the screen size changes between them.
                pendingUps_.push_back(ToScreen(e.from));
                break;
            case PlayScriptEvent::Kind::Drag:
                Input::InjectPointerDown(ToScreen(e.from));
                // Running drags were moved above, so this one first moves or releases on the next
                // call, even with zero seconds.
                drags_.push_back({e});
                break;
            case PlayScriptEvent::Kind::Back:
                Input::InjectKeyDown(KeyCode::Escape);
                pendingBackUp_ = true;
                break;
            case PlayScriptEvent::Kind::Pause:
                if (hooks_.setPaused) hooks_.setPaused(true);
                break;
            case PlayScriptEvent::Kind::Resume:
                if (hooks_.setPaused) hooks_.setPaused(false);
                break;
            case PlayScriptEvent::Kind::Screenshot:
            case PlayScriptEvent::Kind::Quit:
                break;  // after the frame
        }
    }
}

// Because it has its own position in the list, a tap written below a screenshot with the same time
// is still injected before the picture is taken. Quit does not end the loop; other events already
// due are handled too.
void PlayScriptPlayer::AfterFrame(double now) {
    for (; nextAfter_ < events_.size() && Due(events_[nextAfter_], now); ++nextAfter_) {
        const PlayScriptEvent& e = events_[nextAfter_];
        if (e.kind == PlayScriptEvent::Kind::Screenshot) {
            // A missing hook counts as a failed screenshot.
            bool written = hooks_.screenshot && hooks_.screenshot(e.file);
            if (!written) ++screenshotFailures_;
        } else if (e.kind == PlayScriptEvent::Kind::Quit) {
            if (hooks_.quit) hooks_.quit();
        }
    }
}

// Both positions must pass the end, as each event is walked twice. A final tap keeps this false
// until the next BeforeFrame releases it.
bool PlayScriptPlayer::Done() const {
    return nextBefore_ >= events_.size() && nextAfter_ >= events_.size() && pendingUps_.empty() &&
           !pendingBackUp_ && drags_.empty();
}

}  // namespace engine
