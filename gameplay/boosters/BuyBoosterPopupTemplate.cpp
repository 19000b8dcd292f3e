// The template of the booster purchase popup ("UI/Popup/BuyBoosterPopup"): a dark backdrop, the
// cream panel with the booster's name and description, the player's coins, and three offers side by
// side (one for coins, three for coins, one for an ad), with the close button at the panel's corner.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/boosters/BuyBoosterPopup.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Both anchors are the same point, so the size delta is the full size of the object and the
// position is the offset of its centre from that point of the parent.
RectTransform* Rect(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Centres the picture on its parent, so positions in Build count from the parent's middle. A
// sliced picture keeps its corners unstretched at any size, using the sprite's borders.
engine::Image* Picture(const char* name, Transform* parent, const char* sprite, Vector2 position,
                       Vector2 size, bool sliced = false) {
    GameObject* object = GameObject::Create(name, parent);
    Rect(object, {0.5f, 0.5f}, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLoader::Load(sprite));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    return image;
}

// The text takes no touches, so a press on a caption reaches the button beneath it. Rich text is
// off, so markup in a string is shown as written.
engine::Text* Label(const char* name, Transform* parent, Vector2 position, Vector2 size, float fontSize,
                    engine::Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Rect(object, {0.5f, 0.5f}, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAlign::MiddleCenter);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    return text;
}

// The image and the button share one object, and the image is also the button's target graphic.
// The colour completes the sprite name: "green" loads "UI/Buttons/button_green". A new colour also
// needs an entry in the Configure loop of Build, since the picture is sliced.
engine::Button* MakeButton(const char* name, Transform* parent, const char* colour, Vector2 position,
                           Vector2 size) {
    const std::string sprite = std::string("UI/Buttons/button_") + colour;
    engine::Image* image = Picture(name, parent, sprite.c_str(), position, size, true);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

constexpr engine::Color kInk{0.36f, 0.22f, 0.1f, 1};

GameObject* Build(Transform* parent) {
    // The borders are configured before the Picture calls below load these sprites.
    engine::SpriteLoader::Configure("UI/Panels/panel", 100, {64, 64, 64, 64});
    for (const char* colour : {"green", "blue"})
        engine::SpriteLoader::Configure(std::string("UI/Buttons/button_") + colour, 100, {56, 40, 56, 40});

    GameObject* root = GameObject::Create("BuyBoosterPopup", parent);
    auto* rootRect = root->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the backdrop over the whole
    // parent, whatever its size.
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // The view sits on the root, and its pointers are filled in as the children are made below.
    auto* view = root->AddComponent<BuyBoosterPopup>();
    Transform* t = root->transform();

    engine::Image* panel = Picture("Panel", t, "UI/Panels/panel", {0, 0}, {900, 900}, true);
    Transform* p = panel->transform();
    view->_txtTitle = Label("Title", p, {0, 350}, {700, 90}, 56, kInk);
    view->_txtDescription = Label("Description", p, {0, 240}, {760, 120}, 36, kInk);
    view->_txtDescription->SetWrap(true);
    Picture("CoinIcon", p, "Image/Shop/goldIcon", {-70, 130}, {72, 72});
    view->_txtCoins = Label("Coins", p, {40, 130}, {200, 72}, 46, kInk);

    const char* offers[] = {"X1", "X3", "Ads"};
    const float xs[] = {-270, 0, 270};
    // The columns stand 270 apart and the wells are 240 wide, which leaves gaps of 30: the first
    // well ends at -150 and the second begins at -120.
    for (int i = 0; i < 3; ++i) {
        const std::string slot = std::string("Offer") + offers[i];
        Picture((slot + "Well").c_str(), p, "UI/Panels/panel_inner", {xs[i], -60}, {240, 260}, true);
        // Freeze is only the starting picture; the icon is kept in the view, so it can be changed
        // to the kind on offer.
        engine::Image* icon =
            Picture((slot + "Icon").c_str(), p, "Image/Boosters/Freeze", {xs[i], -40}, {160, 160});
        Label((slot + "Count").c_str(), p, {xs[i] + 70, -140}, {120, 60}, 44, kInk)
            ->SetText(i == 1 ? "x3" : "x1");
        engine::Button* button =
            MakeButton((slot + "Button").c_str(), p, i == 2 ? "blue" : "green", {xs[i], -300}, {240, 112});
        engine::Text* caption = Label("Text", button->transform(), {0, 6}, {220, 90}, 44, {1, 1, 1, 1});
        // The captions of the two coin offers stay without text here and are handed to the view as
        // price fields. The ad caption is fixed, so the view gets no pointer to it.
        if (i == 0) {
            view->_btnBuyX1 = button;
            view->_imgBoosterX1 = icon;
            view->_txtPriceX1 = caption;
        } else if (i == 1) {
            view->_btnBuyX3 = button;
            view->_imgBoosterX3 = icon;
            view->_txtPriceX3 = caption;
        } else {
            view->_btnAds = button;
            view->_imgBoosterAds = icon;
            caption->SetText("Free");
        }
    }
    // MakeButton can only load a "button_" colour sprite, so the button is made green first and
    // its picture replaced. Centred at 400 and 100 wide, it ends at 450, flush with the right edge
    // of the 900 wide panel.
    view->_btnClose = MakeButton("CloseButton", p, "green", {400, 400}, {100, 104});
    view->_btnClose->GetComponent<engine::Image>()->SetSprite(
        engine::SpriteLoader::Load("UI/Buttons/button_close"));
    // Undoes the slicing set by MakeButton: no borders are configured here for the close sprite,
    // so it is drawn whole.
    view->_btnClose->GetComponent<engine::Image>()->SetType(engine::Image::Type::Simple);
    return root;
}

// Registers Build during static initialisation. ID is a compile-time constant, so the name does
// not depend on the order in which files are initialised.
const engine::PrefabRegistrar kTemplate(std::string("UI/") + BuyBoosterPopup::ID, Build);

}  // namespace
