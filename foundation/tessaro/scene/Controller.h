#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/tessaro/scene/IController.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace tessaro {

// A full-screen scene or a popup of the navigation stack (SceneManager). It registers itself under
// its SceneName when its object is created, so that opening that name finds it; the stack only shows,
// hides and closes it (its object is deactivated, never destroyed), and a later open of the name
// reuses it. Derived screens work in the On... hooks; Awake belongs to the registration.
class Controller : public engine::Component, public IController {
public:
    // The opener waits, checking once per frame, until this is true: a controller that prepares
    // itself over several frames clears it before it is opened (or in OnActive) and sets it when
    // ready.
    bool IsAsyncComplete = true;
    // Drawing orders from SetOrder: the shield gets the order itself, canvas[i] the order + i + 1.
    std::vector<engine::Ref<engine::Canvas>> canvas;
    engine::Ref<engine::Canvas> canvasShield;
    // Switched off for input while the UI is locked.
    std::vector<engine::Ref<engine::CanvasGroup>> allCanvas;
    // True while the UI is locked.
    bool lockValueTemp = false;

    void Awake() final;
    bool WantsUpdate() const override { return false; }

    // Steps the stack takes, each with its log line ("[Scene] Show Scene: Home").
    void Active();
    void Show();
    void TopView();
    void PopupTopView();
    void Hide();
    void Close();
    // The back key: consumed while locked, otherwise OnKeyBack decides.
    bool KeyBack();
    void SetOrder(int dep);

    // Every group of allCanvas stops acting on pointer input (touches still land on it and go no
    // further); Unlock gives it back. Each does nothing when the lock is already in that state.
    void LockUserInterface() override;
    void UnlockUserInterface() override;
    // The name the controller registers under and is opened by.
    virtual std::string SceneName() const = 0;

protected:
    virtual void OnAwake() {}
    virtual void OnTopView() {}
    virtual void OnPopupTopView() {}
    virtual void OnHidden() {}
    virtual void OnClose() {}
    virtual void OnActive() {}
    virtual void OnShown() {}
    // By default the back key closes the front popup, or else this scene.
    virtual bool OnKeyBack();
};

}  // namespace tessaro
