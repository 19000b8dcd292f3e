/*
 * Assembles a round side-bar button from plain UI pieces and hands back a small struct of raw
 * pointers to it. Build makes the square, its face, the icon and, when given a key, the name; the
 * Add methods then hang further parts on the stored rect, so they need a struct that Build has
 * filled. Parts that come and go start hidden: the red dot is switched by its listener, while the
 * notice is left to the caller.
 */
#include "home/bars/HomeSideButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/reddot/RedDotListener.h"

HomeSideButton HomeSideButton::Build(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchor, engine::Vector2 position,
                                     const std::string& icon, const std::string& key) {
    HomeSideButton made;
    made.rect = ViewBuilder::Rect(name, parent, anchor, {170, 170}, position);
    engine::Image* face = ViewBuilder::AddImage(made.rect, "UI/HUD/booster_slot");
    made.button = made.rect->gameObject()->AddComponent<engine::Button>();
    made.button->SetTargetGraphic(face);
    // The icon lets touches through, so a tap on it still lands on the face behind, which is the
    // button's target graphic.
    ViewBuilder::Picture("Icon", made.rect, icon, {0.5f, 0.5f}, {120, 120}, {0, 8})->SetRaycastTarget(false);
    // An empty key gives a button without the name pill, which leaves the space at its foot free.
    if (!key.empty()) AddName(made.rect, key);
    return made;
}

engine::Text* HomeSideButton::AddName(engine::RectTransform* button, const std::string& key) {
    // On a cream pill under the button, in dark ink on one line: white did not read on the light
    // backdrop, and a wrapped name ran over the button.
    engine::RectTransform* back = ViewBuilder::Rect("NameBack", button, {0.5f, 0}, {230, 50}, {0, -22});
    ViewBuilder::AddImage(back, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    engine::Text* label = ViewBuilder::Label("Name", back, {0.5f, 0.5f}, {206, 44}, {0, 0}, 30,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    label->SetWrap(false);
    ViewBuilder::Localize(label, key);
    return label;
}

engine::GameObject* HomeSideButton::AddRedDot(std::vector<ERedDotType> types) const {
    engine::Image* dot =
        ViewBuilder::Picture("RedDot", rect, "UI/HUD/count_badge", {1, 1}, {48, 50}, {-14, -14});
    dot->SetColor({1, 0.25f, 0.25f, 1});
    dot->SetRaycastTarget(false);
    dot->gameObject()->SetActive(false);
    // The listener sits on the button, which stays active while the badge comes and goes.
    auto* listener = rect->gameObject()->AddComponent<RedDotListener>();
    listener->_redDotTypes = std::move(types);
    engine::Ref<engine::GameObject> badge(dot->gameObject());
    // Holds the badge by Ref and looks it up on each call, so a report that comes after the badge
    // is gone changes nothing.
    listener->OnCheckedRedDotStats = [badge](bool shown) {
        if (engine::GameObject* b = badge.get()) b->SetActive(shown);
    };
    return dot->gameObject();
}

engine::Text* HomeSideButton::AddCounter(const std::string& name) const {
    engine::RectTransform* back = ViewBuilder::Rect(name + "Back", rect, {0.5f, 0}, {190, 54}, {0, 30});
    ViewBuilder::AddImage(back, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    return ViewBuilder::Label(name, back, {0.5f, 0.5f}, {180, 48}, {0, 0}, 30, ViewBuilder::kInk,
                              engine::TextAlign::MiddleCenter, false);
}

// The panel is the return value and its label comes back through `text`, since a caller needs
// both: one to show and hide, the other to write into. Only the sign of x picks the side: 290 for
// the right, -290 for the left.
engine::GameObject* HomeSideButton::AddNotice(engine::Text*& text, bool toTheRight) const {
    engine::RectTransform* panel =
        ViewBuilder::Panel("Notice", rect, {400, 110}, {toTheRight ? 290.0f : -290.0f, 0});
    text = ViewBuilder::Label("NoticeText", panel, {0.5f, 0.5f}, {370, 96}, {0, 0}, 36, ViewBuilder::kInk,
                              engine::TextAlign::MiddleCenter, false);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}
