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
    ViewBuilder::AddImage(ViewBuilder::Stretch("Background", root), "Backgrounds/theme_1");
    ViewBuilder::AddImage(ViewBuilder::Stretch("Veil", root), "", {0.10f, 0.05f, 0.15f, 0.30f});

    engine::RectTransform* logo = ViewBuilder::Panel("Logo", root, {860, 330}, {0, 480});
    engine::Text* title =
        ViewBuilder::Label("Title", logo, {0.5f, 0.5f}, {780, 200}, {0, 30}, 150, ViewBuilder::kGold);
    title->SetText("Shelfwise");
    title->SetShadow({0.45f, 0.2f, 0.05f, 1}, {0, -10});
    engine::Text* tag = ViewBuilder::Label("Tagline", logo, {0.5f, 0.5f}, {780, 70}, {0, -95}, 46,
                                           ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(tag, "STRING_LOADING_TAGLINE");

    engine::RectTransform* badge = ViewBuilder::Panel("LevelBadge", root, {520, 150}, {0, -120});
    view->_levelText = engine::Ref<engine::Text>(
        ViewBuilder::Label("LevelText", badge, {0.5f, 0.5f}, {480, 120}, {0, 0}, 80, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));

    ViewBuilder::LabeledButton play = ViewBuilder::Button("PlayButton", root, ViewBuilder::ButtonColor::Green,
                                                          {0.5f, 0.5f}, {600, 210}, {0, -420}, "STRING_PLAY", 96);
    view->_playButton = engine::Ref<engine::Button>(play.button);
    engine::Ref<HomeMenu> self(view);
    play.button->onClick().AddListener([self] {
        if (self) self->OnClickPlay();
    });
    return root->gameObject();
}

const engine::PrefabRegistrar kHomeMenu(std::string("UI/") + Define::UIName::HOME_MENU, BuildHomeMenu);

}  // namespace
