#pragma once

#include <deque>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode { None = 0, Escape, Space, Return, K, Backspace };

// The single pointer (mouse or one finger) and a few keys, as the frame sees them. Backends and
// tests inject events; each frame applies the events queued since the last one.
// Screen positions are in pixels with the origin at the bottom left.
class Input {
public:
    static bool GetMouseButtonDown(int button) { return button == 0 && s().downThisFrame; }
    static bool GetMouseButton(int button) { return button == 0 && s().held; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s().upThisFrame; }
    static Vector3 mousePosition() { return {s().position.x, s().position.y, 0}; }
    // Where the button last went down (in this frame when GetMouseButtonDown): a press that moves on
    // within the same frame is still picked where it began.
    static Vector3 mouseDownPosition() { return {s().downPosition.x, s().downPosition.y, 0}; }
    static int touchCount() { return s().held || s().upThisFrame ? 1 : 0; }
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown() { return s().anyKeyDown; }
    static bool multiTouchEnabled() { return s().multiTouch; }
    static void SetMultiTouchEnabled(bool value) { s().multiTouch = value; }

    // Injection (backends, tests, the play script).
    static void InjectPointerDown(Vector2 screen);
    static void InjectPointerMove(Vector2 screen);
    static void InjectPointerUp(Vector2 screen);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

    // Frame loop.
    static void BeginFrame();
    static void EndFrame();
    static void Reset() { s() = State{}; }

private:
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        Vector2 position;
        KeyCode key;
    };
    struct State {
        std::deque<Event> queue;
        Vector2 position;
        Vector2 downPosition;
        bool held = false;
        bool downThisFrame = false;
        bool upThisFrame = false;
        bool anyKeyDown = false;
        bool multiTouch = true;
        bool keysHeld[8] = {};
        bool keysDown[8] = {};
    };
    static State& s() {
        static State state;
        return state;
    }
};

}  // namespace engine
