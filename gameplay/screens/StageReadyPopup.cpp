/*
 * Builds the popup shown before a stage and handles its two ways out. The builder at the bottom is
 * registered under the popup's UI name; it creates the widgets, stores them in the view's fields
 * and routes the two button clicks to the handlers. Each opening refreshes the level label. Play
 * closes the menus, opens the gameplay menu and starts the stage, while the close button only
 * closes the popup.
 */
#include "gameplay/screens/StageReadyPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/LevelBoosterButton.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void StageReadyPopup::OnOpen() {
    BasePopup::OnOpen();
    // Filled at each opening and not in the builder, because the stage number can differ from one
    // opening to the next.
    LevelLabel::Show(currentLevelText.get(), ScreenServices::Get().Stage());
    if (ScreenServices::Get().CanShowTutorialBooster())
        if (molvane::UIManager* manager = molvane::UIManager::I())
            manager->Open(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
}

void StageReadyPopup::OnClickPlay() {
    // A second tap while the popup is closing must not start the level again.
    if (IsClosing()) return;
    ScreenSound::Click();
    molvane::UIManager* manager = molvane::UIManager::I();
    if (manager) {
        manager->Close(std::string(Define::UIName::HOME_MENU));
        // Closed first, so that the Open below starts from a closed menu even if one was still
        // open.
        manager->Close(std::string(Define::UIName::GAMEPLAY_MENU));
        manager->Open(Define::UIName::GAMEPLAY_MENU);
    }
    ScreenServices::Get().StartLevel(ScreenServices::Get().Stage());
    // Opening the level screen closed every popup, this one with them.
    if (gameObject()->activeInHierarchy()) CloseSelf(false);
}

void StageReadyPopup::OnClickHome() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
}

namespace {

engine::GameObject* BuildStageReadyPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("StageReadyPopup", parent, {960, 1000});
    auto* view = scaffold.Attach<StageReadyPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_STAGE_READY");
    engine::RectTransform* box =
        ViewBuilder::Panel("Level", panel, {420, 170}, {0, 250}, "UI/Panels/panel_inner");
    view->currentLevelText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Text", box, {0.5f, 0.5f}, {400, 120}, {0, 0}, 76, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    // The level-start boosters the player may take into the level.
    engine::RectTransform* tray =
        ViewBuilder::Panel("Boosters", panel, {880, 330}, {0, -30}, "UI/Panels/panel_inner");
    engine::Text* choose = ViewBuilder::Label("Title", tray, {0.5f, 1}, {820, 60}, {0, -44}, 40,
                                              ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(choose, "STRING_SELECT_BOOSTERS");
    const BoosterType kinds[] = {BoosterType::StarAdder, BoosterType::ExtraTime, BoosterType::Reveal,
                                 BoosterType::Key, BoosterType::BoxAdder};
    // Offsets count from the middle of the five: i = 0 gives (0 - 2) * 168 = -336, i = 2 gives 0
    // and i = 4 gives 336. The bound must match the length of `kinds`, and the push order is the
    // order the header states for `_levelBoosters`.
    for (int i = 0; i < 5; ++i)
        view->_levelBoosters.push_back(engine::Ref<LevelBoosterButton>(
            LevelBoosterButton::Build(tray, kinds[i], {(static_cast<float>(i) - 2) * 168, -36})));
    auto play = ViewBuilder::Button("PlayButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {440, 160}, {0, 120}, "STRING_PLAY", 64);
    view->_playButton = engine::Ref<engine::Button>(play.button);
    play.button->onClick().AddListener([view] { view->OnClickPlay(); });
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_homeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickHome(); });
    return scaffold.root;
}

// Constructing this static object does the registration, so no other code needs to name the
// builder.
const engine::PrefabRegistrar kStageReady(std::string("UI/") + Define::UIName::STAGE_READY_POPUP,
                                          BuildStageReadyPopup);

}  // namespace
