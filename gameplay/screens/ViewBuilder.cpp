/*
 * Builds UI pieces in code, from bare rects up to buttons, panels and a scrolling list. Rect and
 * Stretch create the objects, AddImage and Label put graphics on them, and the larger builders
 * combine these. Sprite borders are configured once, and AddImage makes sure of that before it
 * loads a sprite, because it reads the border to decide how to draw the image. Click listeners are
 * left to the caller.
 */
#include "gameplay/screens/ViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/screens/PressedLabelNudge.h"

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The name becomes part of a sprite path, so it must match one of the faces that ConfigureArt
// lists.
const char* FaceName(ViewBuilder::ButtonColor color) {
    switch (color) {
        case ViewBuilder::ButtonColor::Green:
            return "green";
        case ViewBuilder::ButtonColor::Blue:
            return "blue";
        case ViewBuilder::ButtonColor::Orange:
            return "orange";
        case ViewBuilder::ButtonColor::Red:
            return "red";
        case ViewBuilder::ButtonColor::Grey:
            return "grey";
    }
    // Reached only by a value outside the enum; the path then still names a configured face.
    return "green";
}

}  // namespace

void ViewBuilder::ConfigureArt() {
    // AddImage calls this for each image, so the flag limits the work to the first call.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::SpriteLoader;
    SpriteLoader::Configure("UI/Panels/panel", 100, {64, 64, 64, 64});
    SpriteLoader::Configure("UI/Panels/panel_inner", 100, {32, 32, 32, 32});
    // Where two of the four borders are zero, as here and on the bars, only one axis has fixed
    // ends.
    SpriteLoader::Configure("UI/Panels/ribbon", 100, {120, 0, 120, 0});
    for (const char* face : {"green", "blue", "orange", "red", "grey"}) {
        SpriteLoader::Configure(std::string("UI/Buttons/button_") + face, 100, {56, 40, 56, 40});
        // The pressed face has the same borders as the normal one, so the edges keep their
        // proportions when the sprites are swapped.
        SpriteLoader::Configure(std::string("UI/Buttons/button_") + face + "_pressed", 100, {56, 40, 56, 40});
    }
    SpriteLoader::Configure("UI/HUD/top_bar", 100, {48, 48, 48, 48});
    SpriteLoader::Configure("UI/HUD/timer_frame", 100, {48, 0, 48, 0});
    SpriteLoader::Configure("UI/HUD/bar_back", 100, {22, 0, 22, 0});
    SpriteLoader::Configure("UI/HUD/bar_fill", 100, {22, 0, 22, 0});
    SpriteLoader::Configure("UI/Settings/switch_on", 100, {42, 0, 42, 0});
    SpriteLoader::Configure("UI/Settings/switch_off", 100, {42, 0, 42, 0});
}

RectTransform* ViewBuilder::Rect(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                 Vector2 size, Vector2 position, Vector2 pivot) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    // Both anchors are the same point, so the size delta is the real size and the position is an
    // offset from that point of the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* ViewBuilder::Root(const std::string& name, engine::Transform* parent) {
    // Centred at the fixed reference size; unlike Stretch, it does not follow the parent's size.
    return Rect(name, parent, {0.5f, 0.5f}, kReference);
}

RectTransform* ViewBuilder::Stretch(const std::string& name, engine::Transform* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    // The anchors span the whole parent, so a zero delta means exactly the parent's size, also
    // after the parent is resized.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::Image* ViewBuilder::AddImage(RectTransform* rect, const std::string& path, Color color) {
    ConfigureArt();
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    // An empty path leaves the image without a sprite, as a plain area of `color`; the veil and
    // the list background use this.
    if (!path.empty()) {
        const engine::Sprite* sprite = engine::SpriteLoader::Load(path);
        image->SetSprite(sprite);
        if (sprite) {
            engine::Vector4 b = sprite->border();
            // One non-zero border is enough for sliced drawing, which keeps the corners
            // undistorted when the rect is larger than the sprite.
            if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) image->SetType(engine::Image::Type::Sliced);
        }
    }
    image->SetColor(color);
    return image;
}

engine::Image* ViewBuilder::Picture(const std::string& name, engine::Transform* parent,
                                    const std::string& path, Vector2 anchor, Vector2 size, Vector2 position) {
    engine::Image* image = AddImage(Rect(name, parent, anchor, size, position), path);
    // Pictures take no taps, so one lying on a button, such as an ad icon, does not block it.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* ViewBuilder::Label(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                 Vector2 size, Vector2 position, float fontSize, Color color,
                                 engine::TextAlign align, bool shadow) {
    RectTransform* rt = Rect(name, parent, anchor, size, position);
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(align);
    text->SetFontStyle(engine::Text::FontStyle::Bold);
    text->SetRaycastTarget(false);
    // The shadow drops in proportion to the font: size 50 puts it 4 lower.
    if (shadow) text->SetShadow(kShadow, {0, -fontSize * 0.08f});
    return text;
}

void ViewBuilder::Localize(engine::Text* text, const std::string& key) {
    auto* localized = text->gameObject()->AddComponent<tessaro::localization::LocalizedText>();
    localized->SetTarget(text);
    localized->SetKey(key);
}

RectTransform* ViewBuilder::Panel(const std::string& name, engine::Transform* parent, Vector2 size,
                                  Vector2 position, const std::string& sprite) {
    RectTransform* panel = Rect(name, parent, {0.5f, 0.5f}, size, position);
    // Siblings are drawn in the order they were created, so the shadow must be made before the
    // face. What callers add to the panel later is drawn above both.
    RectTransform* shadow = Stretch("DropShadow", panel);
    // With stretched anchors this shifts the shadow 10 right and 22 down without changing its
    // size.
    shadow->SetAnchoredPosition({10, -22});
    AddImage(shadow, sprite, {0.05f, 0.02f, 0.0f, 0.35f})->SetRaycastTarget(false);
    RectTransform* face = Stretch("Face", panel);
    AddImage(face, sprite);
    return panel;
}

engine::Text* ViewBuilder::Ribbon(RectTransform* panel, const std::string& key, float width) {
    const Vector2 size = panel->sizeDelta();
    engine::Image* ribbon =
        Picture("Ribbon", panel, "UI/Panels/ribbon", {0.5f, 1}, {width, 150}, {0, -size.y * 0.0f + 10});
    // The title gets 180 less than the ribbon, 90 on each side, so the text stays clear of the
    // ribbon's ends; a width of 700 leaves 520. Wrapping is off, which keeps it on one line.
    engine::Text* title = Label("Title", ribbon->transform(), {0.5f, 0.5f}, {width - 180, 110}, {0, 12}, 58);
    title->SetWrap(false);
    // With an empty key the title has no localized text, and the caller sets it through the
    // returned pointer.
    if (!key.empty()) Localize(title, key);
    return title;
}

ViewBuilder::LabeledButton ViewBuilder::Button(const std::string& name, engine::Transform* parent,
                                               ButtonColor color, Vector2 anchor, Vector2 size,
                                               Vector2 position, const std::string& key, float fontSize) {
    LabeledButton out;
    out.rect = Rect(name, parent, anchor, size, position);
    // Green gives "UI/Buttons/button_green", and the pressed sprite is the same path with
    // "_pressed" added.
    const std::string face = std::string("UI/Buttons/button_") + FaceName(color);
    engine::Image* image = AddImage(out.rect, face);
    out.button = out.rect->gameObject()->AddComponent<engine::Button>();
    out.button->SetTargetGraphic(image);
    SetPressedSprite(out.button, face + "_pressed");
    // The label is smaller than the button by 40 and 20: a button of 440 by 160 gets a label of
    // 400 by 140, raised by 6.
    out.label = Label("Label", out.rect, {0.5f, 0.5f}, {size.x - 40, size.y - 20}, {0, 6}, fontSize);
    if (!key.empty()) Localize(out.label, key);
    // Added last, because it needs both the button and its label.
    auto* nudge = out.rect->gameObject()->AddComponent<PressedLabelNudge>();
    nudge->button = engine::Ref<engine::Button>(out.button);
    nudge->label = engine::Ref<RectTransform>(out.label->rectTransform());
    return out;
}

engine::Button* ViewBuilder::CloseButton(RectTransform* panel) {
    const Vector2 size = panel->sizeDelta();
    // Anchored to the panel's top right corner and moved 30 inward on both axes, so it keeps its
    // place at any panel size.
    RectTransform* rt = Rect("CloseButton", panel, {1, 1}, {110, 114}, {-30, -30});
    (void)size;
    engine::Image* image = AddImage(rt, "UI/Buttons/button_close");
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    SetPressedSprite(button, "UI/Buttons/button_close_pressed");
    return button;
}

void ViewBuilder::SetPressedSprite(engine::Button* button, const std::string& pressedPath) {
    // The swap acts on the button's target graphic, which both builders set before they call this.
    button->SetTransition(engine::Selectable::Transition::SpriteSwap);
    engine::SpriteState state;
    state.pressedSprite = engine::SpriteLoader::Load(pressedPath);
    button->SetSpriteState(state);
}

engine::RectTransform* ViewBuilder::TitleBackdrop(engine::RectTransform* root, float veil, float logoY) {
    AddImage(Stretch("Background", root), "Backgrounds/theme_1");
    // Created between the picture and the logo, so it tints only the picture. `veil` is its alpha:
    // 0 leaves the picture as it is, 1 covers it.
    AddImage(Stretch("Veil", root), "", {0.10f, 0.05f, 0.15f, veil});
    engine::RectTransform* logo = Panel("Logo", root, {860, 330}, {0, logoY});
    engine::Text* title = Label("Title", logo, {0.5f, 0.5f}, {780, 200}, {0, 30}, 150, kGold);
    title->SetText("Shelfwise");
    // Replaces the shadow that Label would set, which at size 150 would drop by 12.
    title->SetShadow({0.45f, 0.2f, 0.05f, 1}, {0, -10});
    engine::Text* tag = Label("Tagline", logo, {0.5f, 0.5f}, {780, 70}, {0, -95}, 46, kInk,
                              engine::TextAlign::MiddleCenter, false);
    Localize(tag, "STRING_LOADING_TAGLINE");
    return logo;
}

engine::RecyclingList* ViewBuilder::ScrollList(const std::string& name, engine::Transform* parent,
                                               Vector2 size, Vector2 position, Color back) {
    RectTransform* viewport = Rect(name, parent, {0.5f, 1}, size, position, {0.5f, 1});
    AddImage(viewport, "", back);
    // Clips the rows to the viewport, so those scrolled past its edges are not drawn over the rest
    // of the screen.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Starts with no height. Anchor and pivot are both at the top, so any height it gets later
    // extends downward from the viewport's upper edge.
    RectTransform* content = Rect("Content", viewport, {0.5f, 1}, {size.x, 0}, {0, 0}, {0.5f, 1});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    // Clamped movement stops at the ends of the content, with no elastic overshoot.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* list = viewport->gameObject()->AddComponent<engine::RecyclingList>();
    list->SetScrollRect(scroll);
    return list;
}
