/*
 * Shows a spinner that turns in steps over a darkened backdrop. The registrar's builder creates
 * the parts and hands them to the view, OnOpen starts the step clock and Update turns the ring.
 * Init is optional and replaces the default text.
 */
#include "gameplay/screens/LoadingPayment.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/LoadingPopup.h"
#include "gameplay/screens/ViewBuilder.h"

// The model carries a localization key, so the text is looked up in the current language here.
void LoadingPayment::Init(const LoadingModel& model) {
    if (engine::Text* text = _loadingPaymentText.get())
        text->SetText(tessaro::localization::LocalizationManager::Instance()->GetString(model.textLoading));
}

void LoadingPayment::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // Counting from the opening gives the first step a full interval's wait.
    _startTime = engine::Time::time();
}

void LoadingPayment::Update() {
    const float now = engine::Time::time();
    // At most one step is made per frame, and the clock then restarts from now: after a frame of
    // 0.35 s the ring still turns by one step, without catching up.
    if (now - _startTime < _timeStep) return;
    if (engine::RectTransform* icon = _imgTrans.get()) {
        engine::Vector3 e = icon->localEulerAngles();
        e.z += _oneStepAngle;
        icon->SetLocalEulerAngles(e);
    }
    _startTime = now;
}

namespace {

engine::GameObject* BuildLoadingPayment(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("LoadingPayment", parent);
    auto* view = root->gameObject()->AddComponent<LoadingPayment>();
    ViewBuilder::AddImage(ViewBuilder::Stretch("Backdrop", root), "", {0, 0, 0, 0.6f});
    // The ring has BuildSpinner's default of 10 dots, 36 degrees apart, so a step of -36 moves
    // each dot to its neighbour's place.
    engine::RectTransform* spinner = LoadingPopup::BuildSpinner(root, 200);
    spinner->SetAnchoredPosition({0, 60});
    view->_imgTrans = engine::Ref<engine::RectTransform>(spinner);
    engine::Text* text = ViewBuilder::Label("LoadingText", root, {0.5f, 0.5f}, {800, 90}, {0, -110}, 56);
    // What it says until a caller gives it a text (the purchases open it as it is).
    text->SetText(tessaro::localization::LocalizationManager::Instance()->GetString("STRING_LOADING") + "...");
    view->_loadingPaymentText = engine::Ref<engine::Text>(text);
    return root->gameObject();
}

const engine::PrefabRegistrar kLoadingPayment(std::string("UI/") + Define::UIName::LOADING_PAYMENT_UI,
                                              BuildLoadingPayment);

}  // namespace
