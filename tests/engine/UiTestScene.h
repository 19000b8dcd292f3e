/*
 * Sets up a running application with a canvas and an event system, so that a test can build views
 * and drive them with simulated touches. Constructing the scene fixes the screen size before the
 * canvas exists. The pointer helpers queue input and then step the application one frame, so their
 * effects can be checked as soon as they return. After building or changing views without a touch,
 * call Frame yourself.
 */
#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A screen-space canvas on a 1080x1920 screen with an event system, and helpers to build UI objects
// and to tap the screen.
struct UiScene {
    // Declared first, so the application exists before the constructor body creates any objects
    // and is destroyed after the raw pointers below, which own nothing.
    engine::Application app;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    UiScene() {
        engine::Screen::SetSize(1080, 1920);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    engine::RectTransform* root() const {
        return dynamic_cast<engine::RectTransform*>(canvasObject->transform());
    }

    // A rectangle under `parent` (the canvas when null) with its anchors at one point.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 size,
                                       engine::Vector2 position) {
        auto* g = engine::GameObject::Create(name, parent);
        auto* rt = g->AddComponent<engine::RectTransform>();
        // With both anchors at one point the size delta is the size itself: 400 wide, centred on a
        // 1080 screen, starts at x = 340.
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A full-screen image (a popup's backdrop).
    engine::Image* FullScreenImage(const std::string& name, engine::Transform* parent = nullptr) {
        auto* g = engine::GameObject::Create(name, parent ? parent : root());
        auto* rt = g->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the rectangle follow its
        // parent's size, so it fills the screen only under a full-screen parent.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return g->AddComponent<engine::Image>();
    }

    void Frame() { app.Step(1.0f / 60.0f); }
    void Tap(engine::Vector2 p) {
        // Down and up both arrive before the same frame; use Press and Release when frames must
        // pass between them.
        engine::Input::InjectPointerDown(p);
        engine::Input::InjectPointerUp(p);
        Frame();
    }
    void Press(engine::Vector2 p) {
        engine::Input::InjectPointerDown(p);
        Frame();
    }
    void Move(engine::Vector2 p) {
        engine::Input::InjectPointerMove(p);
        Frame();
    }
    void Release(engine::Vector2 p) {
        engine::Input::InjectPointerUp(p);
        Frame();
    }
};

}  // namespace uitest
