#include "home/HomeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void HomeMenu::OnOpen() {
    molvane::BaseUIView::OnOpen();
    const UserData* user = UserData::I();
    const int stage = user ? user->Stage() : 1;
    if (engine::Text* text = _levelText.get()) {
        const GameLocalization* localization = GameLocalization::I();
        text->SetText(localization ? localization->GetString("STRING_LEVEL_XX", {stage})
                                   : "Level " + std::to_string(stage));
    }
}

void HomeMenu::OnClickPlay() {
    ScreenSound::Click();
    const UserData* user = UserData::I();
    const int stage = user ? user->Stage() : 1;
    // The level screen takes the Menu layer over from the home screen.
    if (molvane::UIManager* ui = molvane::UIManager::I()) {
        ui->Close(this);
        ui->Open(Define::UIName::GAMEPLAY_MENU);
    }
    if (GameManager* game = GameManager::I()) game->StartLevel(stage);
}

namespace {

engine::GameObject* BuildHomeMenu(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("HomeMenu", parent);
    auto* view = root->gameObject()->AddComponent<HomeMenu>();
    ViewBuilder::TitleBackdrop(root, 0.30f, 480);

    engine::RectTransform* badge = ViewBuilder::Panel("LevelBadge", root, {520, 150}, {0, -120});
    view->_levelText = engine::Ref<engine::Text>(ViewBuilder::Label("LevelText", badge, {0.5f, 0.5f},
                                                                    {480, 120}, {0, 0}, 80, ViewBuilder::kInk,
                                                                    engine::TextAlign::MiddleCenter, false));

    ViewBuilder::LabeledButton play =
        ViewBuilder::Button("PlayButton", root, ViewBuilder::ButtonColor::Green, {0.5f, 0.5f}, {600, 210},
                            {0, -420}, "STRING_PLAY", 96);
    view->_playButton = engine::Ref<engine::Button>(play.button);
    engine::Ref<HomeMenu> self(view);
    play.button->onClick().AddListener([self] {
        if (self) self->OnClickPlay();
    });
    return root->gameObject();
}

const engine::PrefabRegistrar kHomeMenu(std::string("UI/") + Define::UIName::HOME_MENU, BuildHomeMenu);

}  // namespace
