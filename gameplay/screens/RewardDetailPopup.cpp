/*
 * Builds and runs a tooltip that lists rewards and closes itself. BuildRewardDetailPopup creates
 * the object tree and fills the view's references; Init then places the box, makes one row per
 * reward and starts the fade-in together with CountDown. Timeout and tap both end in
 * onClickBgButton. The running fade is held in _fade, so a new fade first kills the one before it.
 */
#include "gameplay/screens/RewardDetailPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

// The amount is written as it is, so 1 shows as "1"; a missing picture or text is skipped.
void RewardDetailItem::Init(const engine::Sprite* icon, int amount) {
    if (engine::Image* image = imgIcon.get()) image->SetSprite(icon);
    if (engine::Text* text = txtAmount.get()) text->SetText(std::to_string(amount));
}

// Needs tfItemContainer to be set; Init checks it before the loop that calls this.
RewardDetailItem* RewardDetailPopup::MakeRow() {
    engine::RectTransform* row =
        ViewBuilder::Rect("RewardDetailItem", tfItemContainer.get(), {0.5f, 0.5f}, {kRowWidth, 150});
    auto* item = row->gameObject()->AddComponent<RewardDetailItem>();
    engine::Image* icon = ViewBuilder::Picture("Icon", row, "", {0.5f, 1}, {100, 100}, {0, -52});
    icon->SetPreserveAspect(true);
    item->imgIcon = engine::Ref<engine::Image>(icon);
    item->txtAmount =
        engine::Ref<engine::Text>(ViewBuilder::Label("Amount", row, {0.5f, 0}, {130, 50}, {0, 26}, 40));
    return item;
}

void RewardDetailPopup::Init(const std::vector<RewardPopupItem>& listReward, float PosY) {
    if (engine::RectTransform* box = content.get()) {
        engine::Vector3 p = box->position();
        p.y = PosY + kContentAbove;
        box->SetPosition(p);
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0);
    if (engine::RectTransform* rows = tfItemContainer.get()) {
        Utilities::ClearTransform(rows);
        // The rows side by side, centred.
        const float step = kRowWidth + 20;
        // Centres the rows on 0: three rows at a step of 150 stand at -150, 0 and 150. An empty
        // list never enters the loop, so the value goes unused.
        const float first = -step * static_cast<float>(listReward.size() - 1) / 2;
        for (size_t i = 0; i < listReward.size(); ++i) {
            RewardDetailItem* row = MakeRow();
            row->Init(listReward[i].icon, listReward[i].amount);
            if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
                rt->SetAnchoredPosition({first + step * static_cast<float>(i), 0});
        }
    }
    // A countdown or fade left from an earlier Init would dim or close the new contents too early,
    // so both stop before new ones start.
    StopCoroutine(crCountDown);
    _fade.Kill(false);
    if (engine::CanvasGroup* group = canvasGroup.get()) _fade = ViewTweens::Fade(group, 1, 1);
    crCountDown = StartCoroutine(CountDown(engine::Ref<RewardDetailPopup>(this)));
}

// Static, with a Ref in place of this, because the popup can be destroyed during a wait. The time
// drops in steps of 1: 2 takes two waits, 2.5 takes three. It runs from Init, so the fade-in uses
// up part of it.
engine::Routine RewardDetailPopup::CountDown(engine::Ref<RewardDetailPopup> self) {
    float timer = self ? self->countdownTime : 0;
    while (timer > 0) {
        co_await engine::Wait(1);
        timer -= 1;
    }
    if (!self) co_return;
    engine::CanvasGroup* group = self->canvasGroup.get();
    if (!group) {
        self->onClickBgButton();
        co_return;
    }
    self->_fade.Kill(false);
    self->_fade = ViewTweens::Fade(group, 0, 1).OnComplete([self] {
        if (self) self->onClickBgButton();
    });
}

// Also the end of the timed path, so the click sound plays on a timeout too.
void RewardDetailPopup::onClickBgButton() {
    ScreenSound::Click();
    _fade.Kill(false);
    CloseSelf(false);
}

namespace {

engine::GameObject* BuildRewardDetailPopup(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("RewardDetailPopup", parent);
    auto* view = root->gameObject()->AddComponent<RewardDetailPopup>();
    engine::Image* bg = ViewBuilder::AddImage(ViewBuilder::Stretch("BgButton", root), "", {0, 0, 0, 0.01f});
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    button->SetTransition(engine::Selectable::Transition::None);
    button->onClick().AddListener([view] { view->onClickBgButton(); });
    view->bgButton = engine::Ref<engine::Button>(button);

    engine::RectTransform* box = ViewBuilder::Panel("Content", root, {620, 220}, {}, "UI/Panels/panel_inner");
    view->content = engine::Ref<engine::RectTransform>(box);
    // The group sits on the box, not the root, so fades leave the background button alone.
    view->canvasGroup =
        engine::Ref<engine::CanvasGroup>(box->gameObject()->AddComponent<engine::CanvasGroup>());
    engine::RectTransform* rows = ViewBuilder::Stretch("Items", box);
    view->tfItemContainer = engine::Ref<engine::RectTransform>(rows);
    return root->gameObject();
}

const engine::PrefabRegistrar kRewardDetail(std::string("UI/") + Define::UIName::REWARD_DETAIL_POPUP,
                                            BuildRewardDetailPopup);

}  // namespace
