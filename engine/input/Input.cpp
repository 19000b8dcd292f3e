/*
 * Queues injected pointer and key events and applies them in order to one shared state when a
 * frame begins. BeginFrame must run before the frame's queries, and EndFrame after them to clear
 * the one-frame flags while held buttons and keys carry over.
 */
#include "engine/input/Input.h"

namespace engine {

namespace {
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    // Values outside the key arrays share slot 0 with KeyCode::None.
    return i >= 0 && i < 8 ? i : 0;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return s().keysDown[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    return s().keysHeld[KeyIndex(key)];
}

void Input::InjectPointerDown(Vector2 p) {
    s().queue.push_back({EventKind::Down, p, KeyCode::None});
}
void Input::InjectPointerMove(Vector2 p) {
    s().queue.push_back({EventKind::Move, p, KeyCode::None});
}
void Input::InjectPointerUp(Vector2 p) {
    s().queue.push_back({EventKind::Up, p, KeyCode::None});
}
void Input::InjectKeyDown(KeyCode k) {
    s().queue.push_back({EventKind::KeyDown, {}, k});
}
void Input::InjectKeyUp(KeyCode k) {
    s().queue.push_back({EventKind::KeyUp, {}, k});
}

void Input::BeginFrame() {
    State& st = s();
    // A press and a release in one frame are both seen; a second press waits for the next frame so
    // that no tap is lost.
    while (!st.queue.empty()) {
        Event e = st.queue.front();
        // Down, Up, Down, Up in the queue takes two frames: the second Down stops the loop, and
        // everything behind it waits too, so order is kept. EndFrame must clear the flags or that
        // Down would stay blocked.
        if (e.kind == EventKind::Down && (st.downThisFrame || st.upThisFrame)) break;
        if (e.kind == EventKind::Up && st.upThisFrame) break;
        st.queue.pop_front();
        switch (e.kind) {
            case EventKind::Down:
                st.position = e.position;
                // A repeated Down while held moves the pointer but keeps the original press
                // position.
                if (!st.held) {
                    st.downThisFrame = true;
                    st.downPosition = e.position;
                }
                st.held = true;
                st.anyKeyDown = true;
                break;
            case EventKind::Move:
                st.position = e.position;
                break;
            case EventKind::Up:
                st.position = e.position;
                if (st.held) st.upThisFrame = true;
                st.held = false;
                break;
            case EventKind::KeyDown:
                // Repeats of a held key do not set keysDown again, though they still set
                // anyKeyDown.
                if (!st.keysHeld[KeyIndex(e.key)]) st.keysDown[KeyIndex(e.key)] = true;
                st.keysHeld[KeyIndex(e.key)] = true;
                st.anyKeyDown = true;
                break;
            case EventKind::KeyUp:
                st.keysHeld[KeyIndex(e.key)] = false;
                break;
        }
    }
}

void Input::EndFrame() {
    State& st = s();
    st.downThisFrame = false;
    st.upThisFrame = false;
    st.anyKeyDown = false;
    for (bool& k : st.keysDown) k = false;
}

}  // namespace engine
