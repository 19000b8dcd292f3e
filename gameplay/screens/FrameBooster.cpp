/*
 * Runs one booster slot: whether it is locked, how many are owned and what a press does. Build
 * creates and wires the objects, and Init must follow to supply the callback, subscribe to booster
 * changes if asked, and draw the real state. RefreshView sets the lock state and ends in
 * RefreshAmount. A change event redraws the amount only, so a newly reached stage shows after the
 * next RefreshView.
 */
#include "gameplay/screens/FrameBooster.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ViewBuilder.h"

void FrameBooster::Init(std::function<void(int)> onClickBooster) {
    _onClickBooster = std::move(onClickBooster);
    // Init can be repeated: the callback is replaced, while the token test prevents a second
    // subscription. The listen flag has to be set before Init to have an effect here.
    if (listenBoosterChangedEvent && !_boosterToken)
        _boosterToken = UserData::OnUserBoosterChanged.Add([this] { OnUserBoosterChanged(); });
    RefreshView();
}

// The listener captures this, so it must not outlive the frame.
void FrameBooster::OnDestroy() {
    UserData::OnUserBoosterChanged.Remove(_boosterToken);
}

// Reaching the level is enough: with an unlock level of 5, stage 4 is locked and stage 5 is open.
// A booster without a level counts as level 0.
bool FrameBooster::IsUnlock() const {
    std::optional<int> level = ScreenServices::Get().BoosterUnlockLevel(boosterType);
    return ScreenServices::Get().Stage() >= level.value_or(0);
}

void FrameBooster::RefreshView() {
    const bool unlocked = IsUnlock();
    if (engine::GameObject* g = lockGroup.get()) g->SetActive(!unlocked);
    if (engine::GameObject* g = unlockGroup.get()) g->SetActive(unlocked);
    // A locked booster is neither used nor bought until the player reaches its stage.
    if (engine::Button* button = boosterButton.get()) button->SetInteractable(unlocked);
    // Written in both states, but the text sits in the lock group and so is seen only while that
    // group is shown.
    LevelLabel::Show(unlockLevelText.get(),
                     ScreenServices::Get().BoosterUnlockLevel(boosterType).value_or(0));
    RefreshAmount();
}

void FrameBooster::OnUserBoosterChanged() {
    // The flag is read again at each event, so clearing it silences the slot without
    // unsubscribing.
    if (listenBoosterChangedEvent) RefreshAmount();
}

void FrameBooster::RefreshAmount() {
    // Text and badge are switched on the same test and must stay in step: 3 gives "3" on the count
    // badge, while 0 or less gives the plus badge with the text disabled.
    const int amount = ScreenServices::Get().GetBoosterTypeAmount(boosterType);
    // With none owned the green badge draws the plus itself: its "+" text is kept but not drawn over it.
    if (engine::Text* text = amountText.get()) {
        text->SetText(amount <= 0 ? "+" : std::to_string(amount));
        text->SetEnabled(amount > 0);
    }
    if (engine::Image* badge = countBadge.get())
        badge->SetSprite(
            engine::SpriteLoader::Load(amount <= 0 ? "UI/HUD/plus_badge" : "UI/HUD/count_badge"));
}

void FrameBooster::OnClickBooster() {
    // The type is passed along, so one handler can serve several slots.
    if (_onClickBooster) _onClickBooster(boosterType);
}

engine::Transform* FrameBooster::TargetShake() {
    // Without an icon the whole slot is offered for the shake.
    return icon ? icon->transform() : transform();
}

void FrameBooster::SetOutlineVisible(bool value) {
    if (engine::GameObject* outline = outlineGameObject.get()) outline->SetActive(value);
}

FrameBooster* FrameBooster::Build(engine::Transform* parent, int boosterType, float x, float y) {
    engine::RectTransform* rt =
        ViewBuilder::Rect("Booster" + std::to_string(boosterType), parent, {0.5f, 0}, {170, 170}, {x, y});
    auto* frame = rt->gameObject()->AddComponent<FrameBooster>();
    frame->boosterType = boosterType;
    engine::Image* well = ViewBuilder::AddImage(rt, "UI/HUD/booster_slot");
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(well);
    frame->boosterButton = engine::Ref<engine::Button>(button);
    button->onClick().AddListener([frame] { frame->OnClickBooster(); });

    // The hint's outline: the well's shape, a little larger and golden, behind the well.
    engine::Image* outline =
        ViewBuilder::Picture("Outline", rt, "UI/HUD/booster_slot", {0.5f, 0.5f}, {198, 198});
    // At 198 against the well's 170, the outline reaches 14 units past it on each side.
    outline->SetColor({1, 0.78f, 0.1f, 1});
    outline->transform()->SetAsFirstSibling();
    outline->gameObject()->SetActive(false);
    frame->outlineGameObject = engine::Ref<engine::GameObject>(outline->gameObject());

    engine::RectTransform* unlocked = ViewBuilder::Stretch("Unlock", rt);
    // The reward item is made just for its icon; the amount of 1 is not shown, since RefreshAmount
    // writes the real number.
    RewardPopupItem picture = RewardPopupItem::OfBooster(boosterType, 1);
    engine::Image* iconImage = ViewBuilder::Picture("Icon", unlocked, "", {0.5f, 0.5f}, {118, 118}, {0, 4});
    iconImage->SetSprite(picture.icon);
    frame->icon = engine::Ref<engine::Image>(iconImage);
    engine::Image* badge =
        ViewBuilder::Picture("Badge", unlocked, "UI/HUD/count_badge", {1, 1}, {64, 66}, {-14, -14});
    frame->countBadge = engine::Ref<engine::Image>(badge);
    // As a child of the badge, the number moves with it, and both disappear with the unlock group.
    frame->amountText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Amount", badge->transform(), {0.5f, 0.5f}, {64, 60}, {0, 3}, 36));
    frame->unlockGroup = engine::Ref<engine::GameObject>(unlocked->gameObject());

    engine::RectTransform* locked = ViewBuilder::Stretch("Lock", rt);
    // The padlock above, the stage that opens it below, with a clear gap between them.
    ViewBuilder::Picture("Padlock", locked, "Grids/Locked/padlock", {0.5f, 0.5f}, {62, 72}, {0, 24});
    frame->unlockLevelText = engine::Ref<engine::Text>(
        ViewBuilder::Label("UnlockLevel", locked, {0.5f, 0}, {140, 44}, {0, 32}, 34));
    frame->lockGroup = engine::Ref<engine::GameObject>(locked->gameObject());
    // The slot starts in its unlocked look, with no amount written, until Init calls RefreshView.
    locked->gameObject()->SetActive(false);
    return frame;
}
