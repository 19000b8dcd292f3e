// The theme tab's list and its cards: the locked look, the jigsaw with its collected pieces, and
// the owned picture with the chosen mark.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/collection/CollectionLayout.h"
#include "meta/theme/ThemeCollectionTab.h"
#include "meta/theme/ThemeJigsawView.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

// The card size is also the cell size that Build passes to the scrolling grid, so the two stay
// equal.
constexpr Vector2 kCard{480, 800};
constexpr Vector2 kPicture{405, 720};

// Adds a whole-theme image to a panel and lists it in _fullImages, which is how
// ThemeJigsawView::Init later reaches it to set the sprite. The offset of 10 has to match the one
// used for the pieces, or they would not line up with the faded picture.
engine::Image* FullPicture(ThemeJigsawView* view, engine::Transform* panel, float alpha) {
    engine::Image* image = ViewBuilder::Picture("Full", panel, "", {0.5f, 0.5f}, kPicture, {0, 10});
    image->SetColor({1, 1, 1, alpha});
    view->_fullImages.emplace_back(image);
    return image;
}

// Makes a card with no theme yet. Init fills in the id and pictures, and UpdateUI then picks the
// one panel to show, since none of the three is hidden here.
engine::GameObject* BuildCard(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ThemeCard", parent, {0.5f, 1}, kCard);
    ViewBuilder::AddImage(rt, "UI/Panels/panel_inner", {0.99f, 0.95f, 0.86f, 1});
    auto* view = rt->gameObject()->AddComponent<ThemeJigsawView>();
    engine::Image* hit = ViewBuilder::Picture("Button", rt, "", {0.5f, 0.5f}, kCard);
    hit->SetColor({1, 1, 1, 0});
    auto* button = hit->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    view->_button = Ref<engine::Button>(button);
    // The listener keeps a bare pointer, so the button, a child of the card, must not outlive the
    // view.
    button->onClick().AddListener([view] { view->OnButtonClicked(); });

    // Owned: the whole picture.
    RectTransform* unlock = ViewBuilder::Stretch("UnlockPanel", rt);
    FullPicture(view, unlock, 1);
    view->_unlockPanel = Ref<engine::GameObject>(unlock->gameObject());

    // Collecting: the picture faded, with the pieces found so far at their places.
    RectTransform* jigsaw = ViewBuilder::Stretch("JigsawPanel", rt);
    FullPicture(view, jigsaw, 0.18f);
    const Vector2 half{kPicture.x / 2, kPicture.y / 2};
    for (int n = 0; n < 4; ++n) {
        // Each piece covers a quarter of the picture, 202.5 by 360. The centres are (-101.25, 190)
        // for n = 0, (101.25, 190) for n = 1, (-101.25, -170) for n = 2 and (101.25, -170) for n =
        // 3.
        const float x = (n % 2 == 0 ? -1.0f : 1.0f) * half.x / 2;
        const float y = 10 + (n < 2 ? 1.0f : -1.0f) * half.y / 2;
        engine::Image* piece =
            ViewBuilder::Picture("Piece" + std::to_string(n + 1), jigsaw, "", {0.5f, 0.5f}, half, {x, y});
        // Index n holds piece n + 1, the order that Init and UpdateUI rely on.
        view->_pieceImages[static_cast<size_t>(n)] = Ref<engine::Image>(piece);
    }
    view->_jigsawPanel = Ref<engine::GameObject>(jigsaw->gameObject());

    // Locked without a piece: a dark card with a question mark that explains itself when tapped.
    RectTransform* lock = ViewBuilder::Stretch("LockPanel", rt);
    engine::Image* dark = ViewBuilder::Picture("Dark", lock, "", {0.5f, 0.5f}, kPicture, {0, 10});
    dark->SetColor({0.32f, 0.25f, 0.2f, 1});
    ViewBuilder::Label("Question", dark->transform(), {0.5f, 0.5f}, {300, 300}, {0, 0}, 220, {1, 1, 1, 0.8f})
        ->SetText("?");
    auto* strokeButton = dark->gameObject()->AddComponent<engine::Button>();
    strokeButton->SetTargetGraphic(dark);
    view->_buttonIsNotUnlock = Ref<engine::Button>(strokeButton);
    strokeButton->onClick().AddListener([view] { view->OnClickJigSawStroke(); });
    view->_lockPanel = Ref<engine::GameObject>(lock->gameObject());

    engine::Image* mark =
        ViewBuilder::Picture("Checkmark", rt, "Image/DailyBonus/tick", {1, 1}, {96, 96}, {-60, -60});
    view->_checkmarkObject = Ref<engine::GameObject>(mark->gameObject());
    // Hidden until UpdateCurrentSelectedTheme finds this card's theme to be the chosen one.
    mark->gameObject()->SetActive(false);
    return rt->gameObject();
}

}  // namespace

ThemeCollectionTab* ThemeCollectionTab::Build(engine::Transform* parent) {
    RectTransform* page = CollectionLayout::Page("ThemeTab", parent);
    RectTransform* content = CollectionLayout::ScrollGrid(page, kCard, 2, {30, 30});
    auto* tab = page->gameObject()->AddComponent<ThemeCollectionTab>();
    // OnEnable needs both this and the factory; should it run before they are set, it makes no
    // cards and a later showing does.
    tab->_parent = Ref<engine::Transform>(content);
    tab->_themeJigsawView = BuildCard;
    return tab;
}
