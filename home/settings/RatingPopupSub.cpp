/*
 * Runs the plain star prompt on the shared rating choice: opening resets it, a tap starts it, and
 * its delayed callback decides on the store review and then closes the view. Closing releases the
 * choice, which also stops a callback still waiting.
 */
#include "home/settings/RatingPopupSub.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ViewBuilder.h"
#include "services/review/ReviewClientManager.h"

void RatingPopupSub::OnOpen() {
    _choice.Reset(_starFills);
}

void RatingPopupSub::OnClose() {
    _choice.Release(this);
}

void RatingPopupSub::OnStarButtonClicked(int index) {
    if (!_choice.CanStart(index, static_cast<int>(_starFills.size()))) return;
    _choice.Start(this, _starFills, index, kRateDelay, [this](int rated) { Rated(rated); });
}

void RatingPopupSub::Rated(int index) {
    // Five stars arrive as position 4 and ask for the review; four arrive as 3 and only close.
    if (index == kReviewStar)
        if (auto* review = Velmora::Libs::ReviewClientManager::I()) review->ShowNativeRatingPopup();
    CloseSelf();
}

void RatingPopupSub::OnRemindLaterButtonClicked() {
    // Ignored once a star is chosen, since closing now would cancel the waiting step.
    if (!_choice.Started()) CloseSelf();
}

namespace {

engine::GameObject* BuildRatingPopupSub(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("RatingPopupSub", parent, {880, 700});
    scaffold.ShowBackdrop();
    auto* view = scaffold.root->AddComponent<RatingPopupSub>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_RATING_TITLE");
    RatingStars::BuildInto(view, panel, -330, -530);
    return scaffold.root;
}

const engine::PrefabRegistrar kRatingPopupSub(std::string("UI/") + RatingPopupSub::IDENTIFIER,
                                              BuildRatingPopupSub);

}  // namespace
