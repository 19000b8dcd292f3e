/*
 * Builds a simple popup tree from code: a dimmed root stretched over its parent, a title and one
 * button per label. The buttons come back without listeners, and the caller connects them by
 * index, in the order of the labels.
 */
#include "gameplay/screens/PlainPopupLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Both anchors are the same point, so the size delta is the real size and the position is an
// offset from that point.
engine::RectTransform* AddRect(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 size,
                               engine::Vector2 position) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Here the anchors span the whole parent and the size delta is zero, so the text area always
// matches the heading or button it belongs to.
void AddLabel(engine::Transform* parent, const std::string& text, float size) {
    engine::GameObject* label = engine::GameObject::Create("Text", parent);
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* t = label->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAlign::MiddleCenter);
    t->SetColor({1, 1, 1, 1});
}

}  // namespace

PlainPopupLayout::Built PlainPopupLayout::Build(engine::Transform* parent, const std::string& name,
                                                const std::string& title,
                                                const std::vector<std::string>& buttonLabels) {
    Built built;
    built.root = engine::GameObject::Create(name, parent);
    auto* rect = built.root->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    built.root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});

    engine::GameObject* heading = engine::GameObject::Create("Title", built.root->transform());
    AddRect(heading, {0.5f, 0.5f}, {900, 160}, {0, 360});
    AddLabel(heading->transform(), title, 96);

    // Buttons are 150 high and 200 apart, leaving gaps of 50: their centres are at y = 100, -100,
    // -300 and so on. Nothing limits the column, so each further label reaches lower. An empty
    // list gives a popup with only the title.
    for (size_t i = 0; i < buttonLabels.size(); ++i) {
        // The label also forms the object's name, so "Retry" gives "RetryButton".
        engine::GameObject* object =
            engine::GameObject::Create(buttonLabels[i] + "Button", built.root->transform());
        AddRect(object, {0.5f, 0.5f}, {600, 150}, {0, 100.0f - 200.0f * static_cast<float>(i)});
        object->AddComponent<engine::Image>()->SetColor({0.2f, 0.55f, 0.25f, 1});
        built.buttons.push_back(object->AddComponent<engine::Button>());
        AddLabel(object->transform(), buttonLabels[i], 64);
    }
    return built;
}
