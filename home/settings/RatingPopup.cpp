/*
 * Runs the five-star prompt by handing each accepted tap to the shared rating choice, which shows
 * the stars, blocks input and calls Rated after the delay. Opening resets that choice and closing
 * releases it, so a popup opened again starts with no rating. The builder at the end makes the
 * template, and its registrar ties it to the popup's name under "UI/".
 */
#include "home/settings/RatingPopup.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/LoadingModel.h"
#include "gameplay/screens/LoadingPayment.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "services/review/ReviewClientManager.h"

void RatingPopup::OnOpen() {
    BasePopup::OnOpen();
    _choice.Reset(_starFills);
}

void RatingPopup::OnClose() {
    // Released before the base closes, so no delayed rating can run on a closing popup.
    _choice.Release(this);
    BasePopup::OnClose();
}

void RatingPopup::OnStarButtonClicked(int index) {
    // The first star decides; taps after it (input is blocked meanwhile) change nothing.
    if (IsClosing() || !_choice.CanStart(index, static_cast<int>(_starFills.size()))) return;
    ScreenSound::Click();
    _choice.Start(this, _starFills, index, kRateDelay, [this](int rated) { Rated(rated); });
}

void RatingPopup::Rated(int index) {
    if (UserData* user = UserData::I()) user->SetRateShowRemain(0);
    // Positions count from 0: three stars arrive as 2 and ask for the review, while two stars
    // arrive as 1 and only close the popup.
    if (index >= kReviewFrom)
        if (auto* review = Velmora::Libs::ReviewClientManager::I()) review->ShowNativeRatingPopup();
    if (!IsClosing()) CloseSelf();
}

void RatingPopup::OnRemindLaterButtonClicked() {
    // After a star tap the delayed step does the closing. Closing from here as well would drop
    // that step, and the rating with it.
    if (_choice.Started() || IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

engine::Routine RatingPopup::WaitForNativeReviewPopup() {
    engine::Ref<RatingPopup> self(this);
    if (molvane::UIManager* ui = molvane::UIManager::I())
        if (auto* loading = ui->Open<LoadingPayment>(Define::UIName::LOADING_PAYMENT_UI))
            loading->Init(LoadingModel{"STRING_LOADING"});
    co_await engine::Wait(kWaitForReviewSeconds);
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Close(Define::UIName::LOADING_PAYMENT_UI);
    if (RatingPopup* popup = self.get()) popup->CloseSelf();
}

namespace {

// The template ("UI/Popup/RatingPopup"): the cream panel with its ribbon, the question, the five
// stars and remind later.
engine::GameObject* BuildRatingPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("RatingPopup", parent, {880, 760});
    auto* view = scaffold.Attach<RatingPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_RATING_TITLE");
    engine::Text* question = ViewBuilder::Label("Question", panel, {0.5f, 1}, {760, 180}, {0, -250}, 50,
                                                ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(question, "STRING_RATING_MESSAGE");
    // Both heights run down from the panel's top edge: the stars at 440 and remind later at 610,
    // within a panel 760 high.
    RatingStars::BuildInto(view, panel, -440, -610);
    return scaffold.root;
}

const engine::PrefabRegistrar kRatingPopup(std::string("UI/") + Define::UIName::RATING_POPUP,
                                           BuildRatingPopup);

}  // namespace
