/*
 * Runs the loading screen's progress bar and its word, typed out letter by letter in a loop.
 * OnOpen empties the bar and lets it creep forward by itself; a caller then awaits Fill to move it
 * to a real value, which replaces the creep. The bar and the typing have separate tweens, so
 * stopping one leaves the other running.
 */
#include "gameplay/screens/LoadingUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TextUtf8.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {

// "Loading..." in the current language; nothing while no table holds the word.
std::string LoadingWord() {
    using tessaro::localization::LocalizationManager;
    const LocalizationManager& manager = *LocalizationManager::Instance();
    const auto table = manager.AllData().find(manager.CurrentLanguage());
    if (table == manager.AllData().end() || !table->second.count("STRING_LOADING")) return "";
    return manager.GetString("STRING_LOADING") + "...";
}

}  // namespace

void LoadingUI::OnOpen() {
    molvane::BaseUIView::OnOpen();
    engine::Ref<LoadingUI> self(this);
    // The bar must have a single writer: a fill left from an earlier opening would fight the reset
    // to 0 below.
    _fillTween.Kill(false);
    if (engine::Image* fill = _loadingFill.get()) {
        fill->SetFillAmount(0);
        engine::Ref<engine::Image> bar(fill);
        _fillTween = engine::Tweens::Float(0, kCreepTo, kCreepSeconds, [bar](float v) {
            if (bar) bar->SetFillAmount(v);
        });
        // The ease starts fast and slows towards kCreepTo. The link ties the tween to the image's
        // life, and the callback tests the image as well.
        _fillTween.SetEase(engine::Ease::OutQuad).SetLink([bar] { return static_cast<bool>(bar); });
    }
    RefreshText();
}

// Updates the localized texts below this object, inactive ones included, then the typed word. Can
// be called again after a language change.
void LoadingUI::RefreshText() {
    for (auto* text : gameObject()->GetComponentsInChildren<tessaro::localization::LocalizedText>(true))
        text->UpdateText();
    const std::string word = LoadingWord();
    // The same word already being typed is left alone, so a refresh does not throw the typing back
    // to its first letter.
    if (word == _typedText && _typeTween.IsActive()) return;
    _typedText = word;
    // No real count equals -1, so the next ShowTyped writes the text even if the number of letters
    // is the same as before.
    _shownLetters = -1;
    _typeTween.Kill(false);
    // Counted in letters, not bytes, so a character of several bytes is not cut in half.
    // "Loading..." gives 10, and the counter runs from 0 to 10, then starts over.
    const int letters = TextUtf8::CountLetters(_typedText);
    engine::Ref<LoadingUI> self(this);
    _typeTween = engine::Tweens::Counter(0, letters, kTypeSeconds, [self](int n) {
        if (self) self->ShowTyped(n);
    });
    _typeTween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
    if (engine::Text* text = _loadingText.get()) _typeTween.SetTarget(text);
}

void LoadingUI::OnDisable() {
    // The typing stops where it stands; the bar's fill goes on.
    _typeTween.Kill(false);
}

void LoadingUI::ShowTyped(int letters) {
    // The tween may report the same count on many frames; the text is set again only when the
    // count changes.
    if (letters == _shownLetters) return;
    _shownLetters = letters;
    if (engine::Text* text = _loadingText.get()) text->SetText(TextUtf8::FirstLetters(_typedText, letters));
}

float LoadingUI::FillAmount() const {
    const engine::Image* fill = _loadingFill.get();
    return fill ? fill->fillAmount() : 0;
}

// Hands a Ref to a static coroutine, whose frame keeps its own copy, so the view can be tested for
// life when the routine starts.
engine::Task<void> LoadingUI::Fill(float value, float duration) {
    return FillRoutine(engine::Ref<LoadingUI>(this), value, duration);
}

engine::Task<void> LoadingUI::FillRoutine(engine::Ref<LoadingUI> self, float value, float duration) {
    if (!self || !self->_loadingFill) co_return;
    engine::Ref<engine::Image> fill = self->_loadingFill;
    // Takes the bar over from the creep or an earlier Fill. The new tween starts at the amount now
    // shown, so the bar does not jump.
    self->_fillTween.Kill(false);
    engine::TweenHandle tween = engine::Tweens::Float(fill->fillAmount(), value, duration, [fill](float v) {
        if (fill) fill->SetFillAmount(v);
    });
    tween.SetEase(engine::Ease::Linear).SetLink([fill] { return static_cast<bool>(fill); });
    // Stored so that a later Fill or OnOpen can end it. The wait below also finishes when the
    // tween is killed, so a caller can resume before the bar has reached its value.
    self->_fillTween = tween;
    while (tween.IsActive()) co_await engine::NextFrame();
}

namespace {

engine::GameObject* BuildLoadingUI(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("LoadingUI", parent);
    auto* view = root->gameObject()->AddComponent<LoadingUI>();
    ViewBuilder::TitleBackdrop(root, 0.35f, 360);

    ViewBuilder::Picture("BarBack", root, "UI/HUD/bar_back", {0.5f, 0}, {800, 72}, {0, 420});
    // Smaller than the back by 16 units both ways, which leaves a rim of 8 on each side.
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", root, "UI/HUD/bar_fill", {0.5f, 0}, {784, 56}, {0, 420});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    view->_loadingFill = engine::Ref<engine::Image>(fill);

    engine::Text* text = ViewBuilder::Label("LoadingText", root, {0.5f, 0}, {800, 90}, {0, 310}, 58);
    // Aligned left so the word grows to the right as it is typed; centred text would shift with
    // every letter.
    text->SetAlignment(engine::TextAlign::MiddleLeft);
    text->rectTransform()->SetAnchoredPosition({120, 310});
    view->_loadingText = engine::Ref<engine::Text>(text);
    return root->gameObject();
}

const engine::PrefabRegistrar kLoadingUI(std::string("UI/") + Define::UIName::LOADING_UI, BuildLoadingUI);

}  // namespace
