#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class InputField;
class Transform;
}  // namespace engine

// What the account screens share: their notices and their typed-text fields.
struct AccountViews {
    // "Popup/NoticePopup" with the localized text of `key` and its close button.
    static void ShowNotice(const std::string& key);
    // Opens "Popup/LoadingPopup" / closes it when it is shown.
    static void OpenLoading();
    static void TryCloseLoading();
    static void OpenNoInternet();
    // Makes the home menu draw the progress now on the device (its home tab).
    static void RedrawHome();
    // A one-line text field with its placeholder (a localization key), at most `limit` UTF-16
    // units (0: none).
    static engine::InputField* Field(engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 position, const std::string& placeholderKey, int limit);
};

// Runs its action when its object is clicked: a sound on selecting a text field.
class ClickAction : public engine::Component, public engine::IPointerClickHandler {
public:
    bool WantsUpdate() const override { return false; }
    std::function<void()> action;
    void OnPointerClick(engine::PointerEventData&) override {
        if (action) action();
    }
};
