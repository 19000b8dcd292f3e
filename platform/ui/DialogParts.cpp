/*
 * Creates the basic pieces that dialogs are assembled from. Backdrop makes the root that covers
 * its parent, and Box makes the centred rectangle that Label and MakeButton build on. Positions
 * are therefore offsets from the parent's centre, and each function returns the part its caller
 * goes on to fill or wire up.
 */
#include "platform/ui/DialogParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace platform::dialog {

GameObject* Backdrop(const std::string& name, Transform* parent) {
    auto* root = GameObject::Create(name, parent);
    auto* rect = root->AddComponent<RectTransform>();
    // Anchors in opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    return root;
}

RectTransform* Box(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    auto* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, Vector2 box,
            Vector2 position, Color color) {
    auto* label = Box(name, parent, box, position)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAlign::MiddleCenter);
    // Tags in the text are shown as plain characters, and touches pass through the label to what
    // lies beneath, such as the image of a button.
    label->SetRichText(false);
    label->SetRaycastTarget(false);
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Color color,
                   Vector2 position) {
    RectTransform* rect = Box(name, parent, {340, 130}, position);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    auto* button = rect->gameObject()->AddComponent<Button>();
    // The button's background image is its target graphic; the caption added next covers the same
    // 340 by 130 area.
    button->SetTargetGraphic(image);
    Label("Text", rect, text, 52, {340, 130}, {0, 0}, Color::White());
    return button;
}

}  // namespace platform::dialog
