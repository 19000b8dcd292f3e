#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Held while a line is written, the sink's call included: a line from another thread (the save's
// writer) never meets a sink that is being replaced or a capture that is being filled. Recursive, so
// that a sink may log.
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    if (const Sink& sink = CurrentSink()) {
        // A sink that replaces itself while it runs must not destroy the call under way.
        Sink running = sink;
        running(level, line);
        return;
    }
    if (level < MinLevel()) return;
    static const char* const kTags[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kTags[static_cast<int>(level)], static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinLevel(LogLevel level) {
    MinLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
