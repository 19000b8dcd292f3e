#pragma once

namespace engine {

// The global listener: a pause that holds every source not marked to ignore it, and a volume that
// scales every source not marked to ignore it.
class AudioListener {
public:
    static bool pause() { return s().pause; }
    static void SetPause(bool value) { s().pause = value; }
    static float volume() { return s().volume; }
    static void SetVolume(float value) { s().volume = value < 0 ? 0 : (value > 1 ? 1 : value); }
    static void Reset() { s() = State{}; }

private:
    struct State {
        bool pause = false;
        float volume = 1;
    };
    static State& s() {
        static State state;
        return state;
    }
};

}  // namespace engine
