#pragma once

namespace engine {

// While it lives, what the process writes to standard error is thrown away. SDL and the system
// libraries under it (the Wayland client, ALSA, PulseAudio) print lines of their own while they look
// for a display or an audio device; the game reports the outcome itself, in one line. Keep the scope
// to those calls: the game's own log lines go to standard error too.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
