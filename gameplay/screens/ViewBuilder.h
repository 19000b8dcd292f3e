#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RecyclingList;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The pieces the screen and popup templates are made of, in the 1080x1920 reference canvas: rects,
// nine-sliced panels with a drop shadow, texts with a soft shadow, and buttons that show their
// pressed picture while held.
class ViewBuilder {
public:
    // Button faces of the interface art.
    enum class ButtonColor { Green, Blue, Orange, Red, Grey };

    struct LabeledButton {
        engine::Button* button = nullptr;
        engine::Text* label = nullptr;
        engine::RectTransform* rect = nullptr;
    };

    // The interface art's nine-slice borders (done once; safe to call again).
    static void ConfigureArt();

    // A rect under `parent`, anchored at one point of it.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchor, engine::Vector2 size,
                                       engine::Vector2 position = {}, engine::Vector2 pivot = {0.5f, 0.5f});
    // The root of a screen template: the whole reference canvas, centred in its parent. Its size does
    // not depend on the parent's, so what is anchored to its edges is placed right from the start.
    static engine::RectTransform* Root(const std::string& name, engine::Transform* parent);
    static constexpr engine::Vector2 kReference{1080, 1920};
    // A rect that fills its parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
    // An image on `rect`: the sprite at `path` (a plain rectangle for an empty path), nine-sliced
    // when the sprite has a border.
    static engine::Image* AddImage(engine::RectTransform* rect, const std::string& path,
                                   engine::Color color = engine::Color::White());
    static engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& path,
                                  engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 position = {});
    // A text; with `shadow` a darker copy sits 4 px below it.
    static engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position, float fontSize,
                               engine::Color color = engine::Color::White(),
                               engine::TextAlign align = engine::TextAlign::MiddleCenter, bool shadow = true);
    // Shows a localization key's text on `text` and follows language changes.
    static void Localize(engine::Text* text, const std::string& key);
    // A cream panel with its rim and a soft shadow under it.
    static engine::RectTransform* Panel(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 size, engine::Vector2 position = {},
                                        const std::string& sprite = "UI/Panels/panel");
    // A title ribbon across the top of a panel, with its text.
    static engine::Text* Ribbon(engine::RectTransform* panel, const std::string& key, float width = 760);
    // A coloured button with a label (a localization key, or a plain text when `key` is empty).
    static LabeledButton Button(const std::string& name, engine::Transform* parent, ButtonColor color,
                                engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                const std::string& key, float fontSize = 58);
    // The round close button (the cross) at the top right of a panel.
    static engine::Button* CloseButton(engine::RectTransform* panel);
    // The title screens' backdrop under `root`: the shop's picture behind a soft veil of `veil`
    // opacity, and the game's logo panel (title and tagline) at `logoY` above the centre.
    static engine::RectTransform* TitleBackdrop(engine::RectTransform* root, float veil, float logoY);
    // A vertical recycling list: a masked viewport of `size` (anchored at the top centre of
    // `parent`, its top edge at `position`) over a scrolling content, on a plain `back` colour.
    static engine::RecyclingList* ScrollList(const std::string& name, engine::Transform* parent,
                                             engine::Vector2 size, engine::Vector2 position,
                                             engine::Color back);
    // Gives an existing image button the pressed look of `pressedPath`.
    static void SetPressedSprite(engine::Button* button, const std::string& pressedPath);

    static constexpr engine::Color kInk{0.36f, 0.22f, 0.12f, 1};  // dark brown text on cream
    static constexpr engine::Color kShadow{0.15f, 0.08f, 0.05f, 0.55f};
    static constexpr engine::Color kGold{1.0f, 0.84f, 0.25f, 1};
};
