#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

// The pointer as the event handlers see it. Positions are screen pixels (origin bottom left).
struct PointerEventData {
    Vector2 position;
    Vector2 delta;  // movement since the last frame
    Vector2 pressPosition;
    int pointerId = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<GameObject> pointerEnter;           // the object under the pointer that last got an enter
    Ref<GameObject> pointerPress;           // the handler that got the press
    Ref<GameObject> rawPointerPress;        // the object that was hit at the press
    Ref<GameObject> pointerDrag;            // the drag handler of the press
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
    // Set by a handler to stop an ancestor from getting the same event (used by nothing yet).
    bool used = false;
};

}  // namespace engine
