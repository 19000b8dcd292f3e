/*
 * Runs the spin screen. A click draws the target slot first, Spin then pays for it, and the
 * turning wheel merely shows a result that is already fixed; when it stops, the reward popup
 * opens. _spinning bars clicks and the close button during the turn, and _inputBlocked remembers
 * an input lock that must be released exactly once, whether the turn ends or the popup closes
 * early. The builder at the end creates the object tree and wires the buttons to these methods.
 */
#include "meta/spinwheel/SpinWheelPopup.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/spinwheel/SpinWheelSlotUI.h"
#include "services/ads/GameAds.h"

SpinWheelPopup* SpinWheelPopup::Open() {
    molvane::UIManager* ui = molvane::UIManager::I();
    return ui ? ui->Open<SpinWheelPopup>(Define::UIName::SPIN_WHEEL_POPUP) : nullptr;
}

void SpinWheelPopup::OnOpen() {
    BasePopup::OnOpen();
    RefreshUI();
    const SpinWheelManager* wheel = SpinWheelManager::I();
    const SpinWheelConfig* config = wheel ? wheel->Config() : nullptr;
    // The number of slot views comes from the angle table and the number of rewards from the
    // configuration, so each index is checked against both.
    for (size_t i = 0; i < _slotUis.size(); ++i)
        if (SpinWheelSlotUI* slot = _slotUis[i].get(); slot && config && i < config->config.size())
            slot->Init(config->config[i]);
}

void SpinWheelPopup::OnClose() {
    // Closed from outside while turning (another menu opened): the spin is paid already; only the
    // input lock has to go with the popup.
    _turn.Kill(false);
    // With the flag down, a late completion would return at the top of OnFinishSpin and open no
    // reward popup.
    _spinning = false;
    ReleaseInput();
    BasePopup::OnClose();
}

void SpinWheelPopup::PlayLight(const char* state) {
    _lightState = state;
}

void SpinWheelPopup::RefreshUI() {
    PlayLight("LightSpin");
    engine::Button* free = _freeSpinButton.get();
    engine::Button* ads = _adsSpinButton.get();
    // Both buttons are hidden first, so a closed wheel offers neither.
    if (free) free->gameObject()->SetActive(false);
    if (ads) ads->gameObject()->SetActive(false);
    SpinWheelManager* wheel = SpinWheelManager::I();
    if (!wheel || !wheel->Config()) return;
    // Stored free spins come first: the ad button appears only when none is left.
    if (wheel->SpinAccumulatedCount() > 0) {
        if (free) free->gameObject()->SetActive(true);
        if (engine::Text* text = _spinAccumulatedCountText.get())
            text->SetText(std::to_string(wheel->SpinAccumulatedCount()));
        return;
    }
    int32_t today = 0;
    int32_t limit = 0;
    wheel->GetAdsProgress(today, limit);
    if (ads) {
        ads->gameObject()->SetActive(true);
        // At the limit, for example 5/5, the button stays visible but cannot be pressed.
        ads->SetInteractable(today < limit);
    }
    if (engine::Text* text = _adsProgressText.get())
        text->SetText(std::to_string(today) + "/" + std::to_string(limit));
}

void SpinWheelPopup::OnSpinButtonClicked(bool isAds) {
    // A click accepted during a turn would overwrite _targetSlot, which OnFinishSpin still needs
    // for the reward.
    if (_spinning || IsClosing()) return;
    ScreenSound::Click();
    SpinWheelManager* wheel = SpinWheelManager::I();
    if (!wheel) return;
    // Drawn before anything is paid. The same index goes to SpendSpin, to the wheel's stopping
    // angle and to the reward shown, so these three agree.
    _targetSlot = wheel->GetRandomSpinSlot();
    if (!isAds) {
        Spin(false);
        return;
    }
    // The ad can outlast the popup, so the callback holds a Ref that it can test, not a bare this.
    engine::Ref<SpinWheelPopup> self(this);
    GameAds* ads = GameAds::IsSingletonAlive() ? GameAds::I() : nullptr;
    // Without an ad service the click ends here and no spin is spent.
    if (!ads) return;
    ads->ShowReward(
        [self] {
            // The ad spin is spent only in this callback. A popup that is gone or hidden by then
            // does nothing, and no spin is counted.
            if (self && self->gameObject()->activeInHierarchy()) self->Spin(true);
        },
        Define::UIName::SPIN_WHEEL_POPUP);
}

void SpinWheelPopup::Spin(bool isAds) {
    // Checked again because an ad's callback arrives long after the click that passed the first
    // check, and another spin may have started since.
    if (_spinning) return;
    SpinWheelManager* wheel = SpinWheelManager::I();
    // Payment is the final test. If it is refused, the buttons are redrawn from the current counts
    // and the wheel does not move.
    if (!wheel || !wheel->SpendSpin(isAds, _targetSlot)) {
        RefreshUI();
        return;
    }
    ScreenSound::Play(Define::SoundName::SFX_SPIN_WHEEL);
    if (engine::Button* free = _freeSpinButton.get()) free->gameObject()->SetActive(false);
    if (engine::Button* ads = _adsSpinButton.get()) ads->gameObject()->SetActive(false);
    // The flag pairs each DisableInteract with one EnableInteract, so the lock is not taken twice.
    if (molvane::UIManager* ui = molvane::UIManager::I(); ui && !_inputBlocked) {
        ui->DisableInteract(this);
        _inputBlocked = true;
    }
    PlayLight("LightSpinning");
    AnimationSpin();
}

// Every change of angle goes through here, so _wheelAngle matches the picture even when a turn is
// cut short, and the next spin starts from there.
void SpinWheelPopup::SetWheelAngle(float degrees) {
    _wheelAngle = degrees;
    if (engine::Transform* wheel = _TurningWheel.get()) wheel->SetLocalEulerAngles({0, 0, degrees});
}

void SpinWheelPopup::AnimationSpin() {
    _spinning = true;
    // Removes whole turns, which leaves the picture unchanged: 765 becomes 45. fmod keeps the
    // sign, so -30 stays -30 and the next line makes it 330.
    float start = std::fmod(_wheelAngle, 360.0f);
    if (start < 0) start += 360.0f;
    // The remainder keeps the index inside the angle table. kExtraTurns has to be a multiple of
    // 360, or the wheel would stop beside the slot and not on it.
    const float target = Angle[static_cast<size_t>(_targetSlot) % Angle.size()] + kExtraTurns;
    SetWheelAngle(start);
    engine::Ref<SpinWheelPopup> self(this);
    _turn = engine::Tweens::Float(start, target, kSpinSeconds, [self](float value) {
        if (self) self->SetWheelAngle(value);
    });
    // OutCubic starts fast and slows down towards the target. The completion tests the Ref, as the
    // popup may be destroyed before the turn ends.
    _turn.SetEase(engine::Ease::OutCubic).SetUpdate(true).OnComplete([self] {
        if (self) self->OnFinishSpin();
    });
}

// Called from both OnClose and OnFinishSpin; the flag makes a second call do nothing.
void SpinWheelPopup::ReleaseInput() {
    if (!_inputBlocked) return;
    _inputBlocked = false;
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->EnableInteract(this, false);
}

void SpinWheelPopup::OnFinishSpin() {
    if (!_spinning) return;
    _spinning = false;
    // The lock is lifted before the reward popup opens, so that popup does not start under it.
    ReleaseInput();
    PlayLight("LightEndSpin");
    SpinWheelManager* wheel = SpinWheelManager::I();
    const SpinWheelConfig* config = wheel ? wheel->Config() : nullptr;
    // The configuration is fetched anew here, so the index is checked again before it is used.
    if (config && _targetSlot >= 0 && _targetSlot < static_cast<int32_t>(config->config.size())) {
        ScreenSound::Play(Define::SoundName::SFX_SPIN_REWARD);
        engine::Ref<SpinWheelPopup> self(this);
        if (molvane::UIManager* ui = molvane::UIManager::I())
            if (auto* popup = ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
                popup->Init(
                    GameScreenServices::FromRewardData(config->config[_targetSlot].reward),
                    [self] {
                        // Spin hid both buttons; they return through this callback from the reward
                        // popup, not at the moment the wheel stops.
                        if (self) self->RefreshUI();
                    },
                    false);
    }
    if (wheel) wheel->CheckReddot();
}

void SpinWheelPopup::onCloseButton() {
    // The player cannot close the popup during a turn; a close from elsewhere is handled in
    // OnClose.
    if (_spinning || IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
}

namespace {

constexpr float kWheelRadius = 440;
// Distance of the slot centres from the hub. A slot is 200 tall, so its outer edge reaches 400 and
// stays within the wheel's radius of 440.
constexpr float kSlotRadius = 300;

// Slot i sits where a wheel turned by Angle[i] brings it under the pointer at the top.
engine::Vector2 SlotPosition(size_t i) {
    // 90 degrees is the top, and a positive turn adds to a slot's angle. With Angle[i] at 45, the
    // slot sits at 45 degrees, about (212, 212); turning the wheel by 45 brings it to 90, or (0,
    // 300).
    const float degrees = 90.0f - SpinWheelPopup::Angle[i];
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {kSlotRadius * std::cos(radians), kSlotRadius * std::sin(radians)};
}

// Builds the popup with empty slots and both spin buttons active; OnOpen fills in the rewards and
// chooses the button.
engine::GameObject* BuildSpinWheelPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("SpinWheelPopup", parent, {1000, 1500});
    auto* view = scaffold.Attach<SpinWheelPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_LUCKY_SPIN", 760);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->onCloseButton(); });

    engine::RectTransform* wheel =
        ViewBuilder::Rect("Wheel", panel, {0.5f, 0.5f}, {2 * kWheelRadius, 2 * kWheelRadius}, {0, 90});
    ViewBuilder::AddImage(wheel, "Image/SpinWheel/wheel");
    // The slots are children of this transform, so turning it carries them along.
    view->_TurningWheel = engine::Ref<engine::Transform>(wheel);
    // One index serves the angle, the slot view and the configuration row, so the views must be
    // added in this order.
    for (size_t i = 0; i < SpinWheelPopup::Angle.size(); ++i) {
        const engine::Vector2 at = SlotPosition(i);
        // A slot at 45 degrees is rotated by 45 - 90 = -45. When the wheel has turned by 45 the
        // two cancel out, and the icon stands upright under the pointer.
        engine::RectTransform* slotRect =
            ViewBuilder::Rect("Slot" + std::to_string(i), wheel, {0.5f, 0.5f}, {170, 200}, at);
        // Each slot faces outwards, its top towards the rim.
        slotRect->SetLocalEulerAngles(
            {0, 0, std::atan2(at.y, at.x) * 180.0f / std::numbers::pi_v<float> - 90.0f});
        auto* slot = slotRect->gameObject()->AddComponent<SpinWheelSlotUI>();
        slot->_image = engine::Ref<engine::Image>(
            ViewBuilder::Picture("Icon", slotRect, "", {0.5f, 0.5f}, {120, 120}, {0, 30}));
        slot->_amountText = engine::Ref<engine::Text>(
            ViewBuilder::Label("Amount", slotRect, {0.5f, 0.5f}, {170, 60}, {0, -55}, 44));
        view->_slotUis.emplace_back(slot);
    }
    // Hub and pointer hang from the panel, not from the wheel, so they stay still while it turns.
    ViewBuilder::Picture("Hub", panel, "Image/SpinWheel/hub", {0.5f, 0.5f}, {150, 150}, {0, 90});
    // The height works out as 90 + 440 - 10 = 520, just below the wheel's top edge at 530.
    ViewBuilder::Picture("Pointer", panel, "Image/SpinWheel/pointer", {0.5f, 0.5f}, {110, 140},
                         {0, 90 + kWheelRadius - 10});

    // Takes the same place as the ad button below, which works because RefreshUI shows at most one
    // of them.
    auto free = ViewBuilder::Button("FreeSpinButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {460, 160}, {0, 130}, "STRING_FREE", 58);
    view->_freeSpinButton = engine::Ref<engine::Button>(free.button);
    free.button->onClick().AddListener([view] { view->OnSpinButtonClicked(false); });
    view->_spinAccumulatedCountText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Count", free.rect, {1, 1}, {90, 90}, {-10, -10}, 44, ViewBuilder::kGold));

    auto ads = ViewBuilder::Button("AdsSpinButton", panel, ViewBuilder::ButtonColor::Orange, {0.5f, 0},
                                   {460, 160}, {0, 130}, "STRING_SPIN", 58);
    view->_adsSpinButton = engine::Ref<engine::Button>(ads.button);
    ads.button->onClick().AddListener([view] { view->OnSpinButtonClicked(true); });
    view->_adsProgressText = engine::Ref<engine::Text>(
        ViewBuilder::Label("AdsProgress", ads.rect, {0.5f, 1}, {400, 60}, {0, 45}, 44, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    return scaffold.root;
}

// A namespace-scope object, so its constructor ties the popup's path to the builder during static
// initialisation. The path uses the same name constant as Open, which keeps the two in step.
const engine::PrefabRegistrar kSpinWheel(std::string("UI/") + Define::UIName::SPIN_WHEEL_POPUP,
                                         BuildSpinWheelPopup);

}  // namespace
