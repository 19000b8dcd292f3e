#pragma once

namespace engine {

// The screen in pixels (portrait 1080x1920 until a backend says otherwise).
class Screen {
public:
    static int width() { return s().width; }
    static int height() { return s().height; }
    static void SetSize(int w, int h) {
        s().width = w;
        s().height = h;
    }
    // Seconds of inactivity before the screen dims; negative: never.
    static int sleepTimeout() { return s().sleepTimeout; }
    static void SetSleepTimeout(int v) { s().sleepTimeout = v; }
    static constexpr int kNeverSleep = -1;

private:
    struct State {
        int width = 1080;
        int height = 1920;
        int sleepTimeout = -2;
    };
    static State& s() {
        static State st;
        return st;
    }
};

}  // namespace engine
