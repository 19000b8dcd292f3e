/*
 * Keeps the options and the chosen index, mirrors the choice in the caption, and builds the open
 * list from new objects at each Show. The list is a child of the blocker, so Hide removes both by
 * destroying the blocker, and the blocker's reference doubles as the open flag. Clicks on rows and
 * outside changes of the value both end in Set, which clamps the index and refreshes the caption
 * before it notifies. Rows are made from the options at the moment of opening, so later option
 * changes show at the next Show.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Image* AddStyledImage(GameObject* object, const Sprite* sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    // Only a sprite with a border on some side is switched to sliced drawing; otherwise the image
    // keeps its default type.
    if (sprite) {
        const Vector4 b = sprite->border();
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) image->SetType(Image::Type::Sliced);
    }
    image->SetColor(color);
    return image;
}

}  // namespace

// Caption references, listeners and the open list are left out, so a copy starts closed and can't
// write to the original's caption or destroy its list.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options_(other.options_),
      value_(other.value_),
      itemHeight_(other.itemHeight_),
      listStyle_(other.listStyle_) {}

Component* Dropdown::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

// The open list hangs under the root canvas, not under this object, so it would stay on screen if
// it weren't hidden here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Fits the old index to the new options without an event: index 5 with three options becomes
    // 2.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    // Appending leaves the current index valid, but a list that was empty now has an option 0 for
    // the caption to show.
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = Ref<Text>(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_ = Ref<Image>(i);
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The upper limit is applied before the lower one, so an empty list (last = -1) ends at 0 and
    // not at -1.
    int last = static_cast<int>(options_.size()) - 1;
    if (v > last) v = last;
    if (v < 0) v = 0;
    if (v == value_) {
        // The same index can now stand for another text or picture, so the caption is refreshed
        // even though no event is sent.
        RefreshShownValue();
        return;
    }
    value_ = v;
    // Runs before the event so that listeners find the value and the caption already in step.
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                   ? &options_[static_cast<size_t>(value_)]
                                   : nullptr;
    if (Text* t = captionText_.get()) t->SetText(option ? option->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(option ? option->image : nullptr);
        // An image without a sprite draws as a plain rectangle, like the list's default panel, so
        // it is switched off when the option has no picture.
        i->SetEnabled(option && option->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    auto* self = TypeCast<RectTransform*>(transform());
    Canvas* c = nullptr;
    // Doesn't stop at the first canvas: the last one found is the outermost, so the list isn't
    // confined to a nested canvas.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cv = g->GetComponent<Canvas>()) c = cv;
    if (!self || !c) return;
    Canvas* root = c->rootCanvas();

    GameObject* blocker = GameObject::Create("Blocker", root->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the blocker cover the whole root canvas.
    // Its clear image gives ray casts something to hit.
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    // The listener holds a plain pointer to this dropdown and so relies on OnDisable closing the
    // list.
    blocker->AddComponent<Button>()->onClick().AddListener([this] { Hide(); });
    blocker_ = Ref<GameObject>(blocker);

    const ListStyle& style = listStyle_;
    const int columns = style.columns > 0 ? style.columns : 1;
    // Rounds up so that a partly filled last row counts: 7 options in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    const int rows = (static_cast<int>(options_.size()) + columns - 1) / columns;
    const float width = self->rect().width;
    // Gaps lie only between items. Width 320, padding 10, spacing 10 and 2 columns give (320 - 20
    // - 10) / 2 = 145 per item.
    const float itemWidth = (width - 2 * style.padding - style.spacing * static_cast<float>(columns - 1)) /
                            static_cast<float>(columns);
    const float height = 2 * style.padding + itemHeight_ * static_cast<float>(rows) +
                         style.spacing * static_cast<float>(rows - 1);

    GameObject* list = GameObject::Create("Dropdown List", blocker->transform());
    auto* lrt = list->AddComponent<RectTransform>();
    // With the pivot at the top left, SetPosition places that corner and the list extends right
    // and down from it.
    lrt->SetPivot({0, 1});
    lrt->SetSizeDelta({width, height});
    // Below the control, left edges aligned; above it when the screen ends first; never off screen.
    const auto corners = self->GetWorldCorners();
    Vector3 topLeft = corners[0];
    if (auto* screen = TypeCast<RectTransform*>(root->transform())) {
        const Rect area = screen->WorldRect();
        // Converts the list's height from local to world units, since the corners and the screen
        // area are in world units.
        const float scale = self->rect().width > 0 ? (corners[3].x - corners[0].x) / self->rect().width : 1;
        const float worldHeight = height * scale;
        // The flip above can overshoot the top, so both limits are checked after it. With a screen
        // from 0 to 1920, a control from 200 to 280 and a list 600 high, 200 - 600 is below 0, so
        // the top moves to 280 + 600 = 880.
        if (topLeft.y - worldHeight < area.yMin()) topLeft.y = corners[1].y + worldHeight;
        if (topLeft.y > area.yMax()) topLeft.y = area.yMax();
        if (topLeft.y - worldHeight < area.yMin()) topLeft.y = area.yMin() + worldHeight;
    }
    lrt->SetPosition(topLeft);
    AddStyledImage(list, style.panel, style.panelColor);
    list_ = Ref<GameObject>(list);

    for (size_t i = 0; i < options_.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, lrt);
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {0, 1});
        irt->SetPivot({0, 1});
        irt->SetSizeDelta({itemWidth, itemHeight_});
        // Items fill row by row, and y is negative because it grows upwards from the top anchor.
        // With padding 10, spacing 10 and height 80, row 1 sits at -100.
        irt->SetAnchoredPosition(
            {style.padding + (itemWidth + style.spacing) * static_cast<float>(column),
             -(style.padding + (itemHeight_ + style.spacing) * static_cast<float>(row))});
        AddStyledImage(item, style.item,
                       static_cast<int>(i) == value_ ? style.selectedColor : style.itemColor);
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick().AddListener([this, index] {
            // Closes first, so onValueChanged listeners see IsExpanded as false and may open the
            // list again.
            Hide();
            SetValue(index);
        });
        float textLeft = 10;
        if (style.imageSize.x > 0 && options_[i].image) {
            GameObject* picture = GameObject::Create("Item Image", irt);
            auto* prt = picture->AddComponent<RectTransform>();
            prt->SetAnchors({0, 0.5f}, {0, 0.5f});
            prt->SetSizeDelta(style.imageSize);
            prt->SetAnchoredPosition({16 + style.imageSize.x / 2, 0});
            auto* image = picture->AddComponent<Image>();
            image->SetSprite(options_[i].image);
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
            textLeft = 16 + style.imageSize.x + 14;
        }
        GameObject* label = GameObject::Create("Item Label", irt);
        auto* trt = label->AddComponent<RectTransform>();
        trt->SetAnchors({0, 0}, {1, 1});
        // With a centred pivot this leaves textLeft free on the left and 10 on the right: for 70,
        // the width shrinks by 80 and the centre moves right by 30.
        trt->SetSizeDelta({-textLeft - 10, 0});
        trt->SetAnchoredPosition({(textLeft - 10) / 2, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetRichText(false);
        text->SetWrap(false);
        text->SetColor(style.textColor);
        if (style.fontSize > 0) text->SetFontSize(style.fontSize);
        text->SetAlignment(TextAlign::MiddleLeft);
        text->SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    // Does nothing when already closed. Dropping the references makes IsExpanded false at once,
    // whenever the objects themselves go.
    if (GameObject* b = blocker_.get()) Destroy(b);
    blocker_.reset();
    list_.reset();
}

}  // namespace engine
