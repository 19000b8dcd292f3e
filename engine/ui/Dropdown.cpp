#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other), options_(other.options_), value_(other.value_), itemHeight_(other.itemHeight_) {}

Component* Dropdown::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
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
    int last = static_cast<int>(options_.size()) - 1;
    if (v > last) v = last;
    if (v < 0) v = 0;
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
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
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cv = g->GetComponent<Canvas>()) c = cv;
    if (!self || !c) return;
    Canvas* root = c->rootCanvas();

    GameObject* blocker = GameObject::Create("Blocker", root->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick().AddListener([this] { Hide(); });
    blocker_ = Ref<GameObject>(blocker);

    GameObject* list = GameObject::Create("Dropdown List", blocker->transform());
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->SetPivot({0, 1});
    float width = self->rect().width;
    lrt->SetSizeDelta({width, itemHeight_ * static_cast<float>(options_.size())});
    auto corners = self->GetWorldCorners();
    lrt->SetPosition(corners[0]);  // below the control, left edges aligned
    list->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    list_ = Ref<GameObject>(list);

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i].text, lrt);
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, itemHeight_});
        irt->SetAnchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
        item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1, 1}
                                                                            : Color::White());
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick().AddListener([this, index] {
            Hide();
            SetValue(index);
        });
        GameObject* label = GameObject::Create("Item Label", irt);
        auto* trt = label->AddComponent<RectTransform>();
        trt->SetAnchors({0, 0}, {1, 1});
        trt->SetSizeDelta({-20, 0});
        trt->SetAnchoredPosition({0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetRichText(false);
        text->SetColor(Color::Black());
        text->SetAlignment(TextAlign::MiddleLeft);
        text->SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    if (GameObject* b = blocker_.get()) Destroy(b);
    blocker_.reset();
    list_.reset();
}

}  // namespace engine
