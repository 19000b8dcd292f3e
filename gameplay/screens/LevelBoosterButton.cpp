/*
 * Keeps a booster button in step with BoosterManager and the player's profile. Enabling it
 * subscribes to the amount and selection events, looks up the booster object and repaints the
 * whole view; disabling it drops both subscriptions. A press does not redraw the chosen look
 * itself: it asks the manager to select or deselect, and the selection event leads back to
 * UpdateSelectedView. The view objects are optional, and a missing manager leaves the button
 * without a choice.
 */
#include "gameplay/screens/LevelBoosterButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/IBoosterProfile.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BuyBoosterPopup.h"

namespace {
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void LevelBoosterButton::Awake() {
    if (_btnBooster) _btnBooster->onClick().AddListener([this] { OnButtonBoosterClicked(); });
    if (_btnQuestion) _btnQuestion->onClick().AddListener([this] { OnButtonQuestionClicked(); });
}

// The listeners capture this, so their tokens are kept for OnDisable to remove. The selection
// event is shared by the booster kinds, hence the test against _type.
void LevelBoosterButton::OnEnable() {
    _boosterToken = UserData::OnUserBoosterChanged.Add([this] { UpdateAmountText(); });
    _selectToken = BoosterManager::OnSelectLevelBooster.Add([this](BoosterType type, bool) {
        if (type == _type) UpdateSelectedView();
    });
    BoosterManager* manager = BoosterManager::I();
    _booster = manager ? manager->GetBoosterInterface(_type) : nullptr;
    SetDataView();
}

void LevelBoosterButton::OnDisable() {
    BoosterManager::OnSelectLevelBooster.Remove(_selectToken);
    UserData::OnUserBoosterChanged.Remove(_boosterToken);
    _selectToken = _boosterToken = 0;
}

// The order at the end matters: CheckDisableBooster settles the disabled look, and
// UpdateSelectedView reads it to decide whether a choice may show. The guide panel is hidden here
// too, so a button that is enabled again starts without it.
void LevelBoosterButton::SetDataView() {
    BoosterManager* manager = BoosterManager::I();
    if (!manager) return;
    const bool unlocked = manager->IsBoosterUnlock(_type);
    SetActive(_goLock, !unlocked);
    SetActive(_goUnlock, unlocked);
    SetActive(_canvasGroup, false);
    if (const BoosterData* row = manager->Config().GetBoosterData(_type); row && _txtUnlockLevel) {
        LevelLabel::Show(_txtUnlockLevel, row->unlockLevel);
    }
    UpdateAmountText();
    CheckDisableBooster();
    UpdateSelectedView();
}

void LevelBoosterButton::UpdateAmountText() {
    BoosterManager* manager = BoosterManager::I();
    if (!manager || !_txtAmount) return;
    _txtAmount->SetText(manager->IsHaveBooster(_type)
                            ? std::to_string(manager->Profile()->GetBoosterTypeAmount(_type))
                            : std::string("+"));
}

void LevelBoosterButton::UpdateSelectedView() {
    BoosterManager* manager = BoosterManager::I();
    // The disabled look overrides a selection. Its own active flag is read, not its state in the
    // hierarchy, so a hidden parent does not change the answer.
    const bool chosen =
        manager && !(_goDisable && _goDisable->activeSelf()) && manager->IsLevelStartBoosterSelected(_type);
    SetActive(_goSelected, chosen);
    SetActive(_goUnSelected, !chosen);
}

void LevelBoosterButton::CheckDisableBooster() {
    BoosterManager* manager = BoosterManager::I();
    if (!manager) return;
    // Kinds other than the three tested below have no condition on the level and stay usable.
    bool usable = true;
    if (_type == BoosterType::BoxAdder) usable = manager->CanUseBoxAdderBooster();
    if (_type == BoosterType::Key) usable = manager->CanUseKeyBooster();
    if (_type == BoosterType::Reveal) usable = manager->CanUseRevealBooster();
    if (!usable) {
        // A choice carried over from an earlier screen is dropped.
        if (manager->IsLevelStartBoosterSelected(_type)) manager->DeselectLevelBooster(_booster);
        SetActive(_goSelected, false);
        SetActive(_goUnSelected, false);
    }
    SetActive(_goDisable, !usable);
}

void LevelBoosterButton::OnButtonBoosterClicked() {
    if (molvane::SoundManager::IsSingletonAlive())
        molvane::SoundManager::I()->PlaySFX(Define::SoundName::SFX_BUTTON_CLICK);
    BoosterManager* manager = BoosterManager::I();
    if (!manager || !_booster) return;
    // An owned kind returns before the purchase popup, even when it cannot be chosen. Deselecting
    // is tried first, so a chosen kind can be dropped without passing CanChooseLevelBooster.
    if (manager->IsHaveBooster(_type)) {
        if (manager->IsLevelStartBoosterSelected(_type)) {
            manager->DeselectLevelBooster(_booster);
        } else if (manager->CanChooseLevelBooster(_type)) {
            // A kind that is locked or has nothing to act on in the coming level is not chosen.
            manager->SelectLevelBooster(_booster);
        }
        return;
    }
    if (!molvane::UIManager::IsSingletonAlive()) return;
    if (auto* popup = molvane::UIManager::I()->Open<BuyBoosterPopup>(BuyBoosterPopup::ID)) popup->Init(_type);
}

void LevelBoosterButton::OnButtonQuestionClicked() {
    if (molvane::SoundManager::IsSingletonAlive())
        molvane::SoundManager::I()->PlaySFX(Define::SoundName::SFX_BUTTON_CLICK);
    // Stops the running guide so its timer cannot hide the panel early: with presses at 0 and 0.6
    // s the panel stays until 1.6 s, not 1 s.
    StopCoroutine(_coroutine);
    _coroutine = StartCoroutine(CRGuide(this));
}

engine::Task<void> LevelBoosterButton::CRGuide(LevelBoosterButton* self) {
    SetActive(self->_canvasGroup, true);
    co_await engine::Wait(GUIDE_SECONDS);
    SetActive(self->_canvasGroup, false);
}
