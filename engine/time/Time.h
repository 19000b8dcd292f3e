#pragma once

#include <cstdint>

namespace engine {

// Frame time. The frame loop hands every frame its real delta; game (scaled) time advances by that
// delta times the time scale (clamped to maximumDeltaTime), so it stands still at time scale 0.
// Real time is the sum of the real deltas, so a test that steps frames controls every clock.
class Time {
public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float time() { return static_cast<float>(state().time); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
    static double timeAsDouble() { return state().time; }
    static double unscaledTimeAsDouble() { return state().unscaledTime; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return state().frameCount; }
    static float maximumDeltaTime() { return state().maximumDeltaTime; }
    static void SetMaximumDeltaTime(float v) { state().maximumDeltaTime = v; }

    // Starts a new frame that lasted `realDelta` seconds of real time.
    static void BeginFrame(float realDelta);
    // Back to the state at start-up (tests, full restarts).
    static void Reset() { state() = State{}; }

private:
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        int frameCount = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
};

inline void Time::BeginFrame(float realDelta) {
    State& s = state();
    if (realDelta < 0) realDelta = 0;
    s.frameCount++;
    s.unscaledDeltaTime = realDelta;
    s.unscaledTime += realDelta;
    float scaled = realDelta > s.maximumDeltaTime ? s.maximumDeltaTime : realDelta;
    s.deltaTime = scaled * s.timeScale;
    s.time += s.deltaTime;
}

}  // namespace engine
