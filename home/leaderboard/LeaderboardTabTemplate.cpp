// The leaderboard tab's template: the player's name with its rename button, the podium of the
// first three, the recycling list of every place and the player's own row at the bottom.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/leaderboard/LeaderboardItemView.h"
#include "home/leaderboard/LeaderboardTab.h"

namespace {

using engine::RectTransform;
using engine::Ref;

constexpr float kRowWidth = 960;
constexpr float kRowHeight = 150;
// The tab fills the home screen's space between its top and bottom bars, at the canvas's own scale
// (a scaled tab would draw its texts larger than their rectangles).
constexpr float kTabHeight = 1920 - 230 - 190;

engine::Text* RowText(engine::Transform* row, const char* name, float x, float width, float size,
                      engine::TextAlign align) {
    engine::Text* text = ViewBuilder::Label(name, row, {0.5f, 0.5f}, {width, 100}, {x, 0}, size,
                                            ViewBuilder::kInk, align, false);
    text->SetRichText(false);
    return text;
}

// One row: its background, the medal or the rank, the name, the stars and the stage.
LeaderboardItemView* BuildRow(engine::Transform* parent, const char* name) {
    RectTransform* rect =
        ViewBuilder::Rect(name, parent, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, 0}, {0.5f, 1});
    auto* view = rect->gameObject()->AddComponent<LeaderboardItemView>();
    RectTransform* back = ViewBuilder::Rect("Board", rect, {0.5f, 0.5f}, {kRowWidth - 20, kRowHeight - 16});
    view->board = Ref<engine::Image>(ViewBuilder::AddImage(back, "UI/Panels/panel_inner"));
    for (const char* sprite : {"UI/Buttons/button_orange", "UI/Buttons/button_blue",
                               "UI/Buttons/button_green", "UI/Panels/panel_inner"})
        view->boardSprites.push_back(engine::SpriteLoader::Load(sprite));
    for (int i = 1; i <= 3; ++i)
        view->topRankSprites.push_back(engine::SpriteLoader::Load("UI/DuckRace/rank_" + std::to_string(i)));
    engine::Image* medal =
        ViewBuilder::Picture("TopRankIcon", rect, "UI/DuckRace/rank_1", {0.5f, 0.5f}, {96, 96}, {-395, 0});
    view->topRankIcon = Ref<engine::Image>(medal);
    view->normalRankText =
        Ref<engine::Text>(RowText(rect, "Rank", -395, 120, 52, engine::TextAlign::MiddleCenter));
    // From the left, each clear of the next: the name, "Lv." and the stage, the star and the stars.
    view->nameText = Ref<engine::Text>(RowText(rect, "Name", -120, 400, 46, engine::TextAlign::MiddleLeft));
    LevelLabel::Show(ViewBuilder::Label("LevelCaption", rect, {0.5f, 0.5f}, {70, 60}, {125, 0}, 32,
                                        ViewBuilder::kInk, engine::TextAlign::MiddleRight, false),
                     LevelLabel::Caption());
    view->levelText = Ref<engine::Text>(RowText(rect, "Level", 215, 100, 44, engine::TextAlign::MiddleLeft));
    ViewBuilder::Picture("Star", rect, "UI/Icons/star", {0.5f, 0.5f}, {56, 56}, {300, 0});
    view->starText = Ref<engine::Text>(RowText(rect, "Stars", 400, 120, 44, engine::TextAlign::MiddleLeft));
    return view;
}

engine::GameObject* BuildLeaderboardTab(engine::Transform* parent) {
    RectTransform* top = ViewBuilder::Root("LeaderboardTab", parent);
    top->SetSizeDelta({ViewBuilder::kReference.x, kTabHeight});
    auto* tab = top->gameObject()->AddComponent<LeaderboardTab>();
    RectTransform* panel = ViewBuilder::Stretch("Root", top);
    ViewBuilder::AddImage(panel, "", {0.96f, 0.89f, 0.76f, 1});
    tab->root = Ref<engine::GameObject>(panel->gameObject());

    // The player's name and the rename button.
    RectTransform* header = ViewBuilder::Panel("Header", panel, {980, 170}, {0, 650});
    engine::Text* name = ViewBuilder::Label("Name", header, {0.5f, 0.5f}, {540, 110}, {-160, 0}, 56,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false);
    name->SetRichText(false);
    tab->nameText = Ref<engine::Text>(name);
    auto rename = ViewBuilder::Button("ChangeNameButton", header, ViewBuilder::ButtonColor::Blue,
                                      {0.5f, 0.5f}, {300, 130}, {300, 0}, "STRING_CHANGE_NAME", 40);
    tab->changeNameButton = Ref<engine::Button>(rename.button);

    // The podium: the first in the middle, the second on the left, the third on the right.
    const float xs[3] = {0, -320, 320};
    const float ys[3] = {400, 360, 350};
    for (int i = 0; i < 3; ++i) {
        RectTransform* slot =
            ViewBuilder::Rect("Top" + std::to_string(i + 1), panel, {0.5f, 0.5f}, {320, 280}, {xs[i], ys[i]});
        ViewBuilder::Picture("Medal", slot, "UI/DuckRace/medal_" + std::to_string(i + 1), {0.5f, 1},
                             {144, 180}, {0, -80});
        engine::Text* text = ViewBuilder::Label("Name", slot, {0.5f, 0}, {320, 70}, {0, 30}, 40,
                                                ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
        text->SetRichText(false);
        tab->topNameText.emplace_back(text);
    }

    engine::RecyclingList* list =
        ViewBuilder::ScrollList("Scroller", panel, {kRowWidth, 730}, {0, -560}, {0.87f, 0.8f, 0.68f, 1});
    tab->scroller = Ref<engine::RecyclingList>(list);
    tab->cellHeight = kRowHeight;
    tab->cellTemplate = [](engine::Transform* content) { return BuildRow(content, "LeaderboardItemView"); };

    // The player's own row, under the list.
    RectTransform* mine = ViewBuilder::Panel("PlayerRow", panel, {1000, 190}, {0, -650});
    LeaderboardItemView* row = BuildRow(mine, "PlayerLeaderboardItemView");
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -20});
    tab->playerLeaderboardItemView = Ref<LeaderboardItemView>(row);
    panel->gameObject()->SetActive(false);  // until the Ranking tab is chosen
    return top->gameObject();
}

const engine::PrefabRegistrar kLeaderboardTab(LeaderboardTab::PATH, BuildLeaderboardTab);

}  // namespace
