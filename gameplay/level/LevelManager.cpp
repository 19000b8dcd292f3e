#include "gameplay/level/LevelManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/board/LevelTable.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventData.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/core/ListExtensions.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {

// Scales the picture so that it covers the main camera's whole view, keeping its proportions.
void CoverCameraView(engine::SpriteRenderer* renderer) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Sprite* sprite = renderer->sprite();
    if (!camera || !sprite) return;
    const engine::Vector2 size = sprite->boundsSize();
    if (size.x <= 0 || size.y <= 0) return;
    const float height = camera->orthographicSize() * 2;
    const float width = height * camera->aspect();
    const float scale = std::max(width / size.x, height / size.y);
    renderer->transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace

void LevelManager::OnDestroy() {
    BoardModel& board = GridUnitManager::I()->Board();
    if (&board.Scorer() == &_scorer) board.SetScorer(nullptr);
    SingletonMono::OnDestroy();
}

void LevelManager::SetGameBoard(engine::Transform* gameBoard) {
    _gameBoard = engine::Ref<engine::GameObject>(gameBoard ? gameBoard->gameObject() : nullptr);
}

engine::Transform* LevelManager::GameBoard() const { return _gameBoard ? _gameBoard->transform() : nullptr; }

void LevelManager::SetBackground(engine::SpriteRenderer* background) {
    _background = engine::Ref<engine::SpriteRenderer>(background);
}

engine::SpriteRenderer* LevelManager::Background() const { return _background.get(); }

bool LevelManager::IsMaximumLevelPool() {
    const UserData* user = UserData::I();
    return user && user->Stage() > kPoolLastLevel;
}

std::optional<LevelData> LevelManager::GetLevelData(int32_t level) const {
    if (!_levelConfigSO) {
        engine::Log::Error("[LevelManager] No level table");
        return std::nullopt;
    }
    if (IsMaximumLevelPool()) level = engine::Random::Range(kPoolFirstLevel, kPoolLastLevel + 1);
    if (auto row = _levelConfigSO->GetLevelData(level)) return row->DeepClone();
    const auto& rows = _levelConfigSO->Rows();
    if (rows.empty()) {
        engine::Log::Error("[LevelManager] The level table has no level to play");
        return std::nullopt;
    }
    const LevelData& drawn = rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
    engine::Log::Warning("[LevelManager] No level " + std::to_string(level) + " in the table; playing level " +
                         std::to_string(drawn.level));
    return drawn.DeepClone();
}

void LevelManager::InitData(int32_t level) {
    if (auto data = GetLevelData(level)) _curLevelData = std::move(*data);
    _currentLevel = level;
}

void LevelManager::CheckWin() {
    if (!GridUnitManager::I()->Board().CheckWin()) return;
    if (GameManager* game = GameManager::I()) game->Win();
}

void LevelManager::CheckLose() {
    if (!GridUnitManager::I()->Board().CheckLose()) return;
    if (GameManager* game = GameManager::I()) game->Lose();
}

void LevelManager::RetryLevel() {
    if (auto* ads = Port<IGameAds>()) ads->ShowInterstitial({}, Define::WhereToLog::RETRY_LEVEL);
    if (TimeManager* timer = TimeManager::I()) timer->StopTimer();
    if (auto* race = Port<IDuckRaceEventManager>(); race && race->IsRunningState()) race->ResetScore();
    OnRetry.Invoke();
    if (GameManager* game = GameManager::I()) game->StartLevel(_currentLevel);
}

void LevelManager::ToggleBackground() {
    if (engine::SpriteRenderer* background = _background.get())
        background->gameObject()->SetActive(!background->gameObject()->activeSelf());
}

void LevelManager::PlayLevel() {
    _retryLeft = 1;
    CreateSOInstance();
    SetUpUnknownItems();
    if (auto* themes = Port<IThemeManager>(); themes && _background) {
        _background->SetSprite(themes->GetThemeGameSprite(themes->CurSelectedTheme()));
        CoverCameraView(_background.get());
    }
    EventData::GameplayMenuUIData show(true);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &show);
    CleanLevel();
    GenerateLevel(GameBoard());
    StartCoroutine(CRPrepareLevel(this));
}

void LevelManager::SetUpUnknownItems() {
    if (_currentLevel < Define::UNKNOWN_ITEM_START_LEVEL) return;
    std::vector<CellItemRef> slots;
    for (GridUnitData& unit : _curLevelData.gridUnitDatas)
        for (GridCellData& layer : unit.grids)
            for (CellItemRef& slot : layer.gridCells) slots.push_back(slot);
    ListExtensions::Shuffle(slots);
    int hidden = static_cast<int>(slots.size()) / 15;
    const ItemManager* items = ItemManager::I();
    auto pictureOf = [items](const CellItemData& item) -> std::string {
        const ItemData* row = items ? items->ItemConfig().GetItemData(std::to_string(item.ItemId)) : nullptr;
        return row ? row->unknownSpritePath : std::string();
    };
    std::vector<std::string> used;
    if (_currentLevel == Define::UNKNOWN_ITEM_START_LEVEL) {
        auto& units = _curLevelData.gridUnitDatas;
        if (units.size() > 1 && !units[1].grids.empty() && units[1].grids[0].gridCells[1]) {
            CellItemData& forced = *units[1].grids[0].gridCells[1];
            used.push_back(pictureOf(forced));
            forced.isUnknown = true;
            --hidden;
        } else {
            engine::Log::Error("tutorial level error");
        }
    }
    for (const CellItemRef& slot : slots) {
        if (hidden <= 0) break;
        if (!slot || slot->IsEmpty()) continue;
        const std::string picture = pictureOf(*slot);
        bool seen = false;
        for (const auto& u : used) seen = seen || u == picture;
        if (seen) continue;
        used.push_back(picture);
        slot->isUnknown = true;
        --hidden;
    }
}

void LevelManager::GenerateLevel(engine::Transform* parent) {
    BoardLayout::ShelfFactory factory;
    if (auto* shelves = Port<IShelfManager>()) {
        factory = [shelves](EGridType kind, engine::Vector3 position, engine::Transform* under) {
            return shelves->InstantiateShelf(kind, position, under);
        };
    }
    GridUnitManager::I()->Board().SetScorer(&_scorer);
    BoardLayout::GenerateLevel(_curLevelData.Clone(), parent, factory);
    if (auto* shelves = Port<IShelfManager>()) shelves->SetShelvesSprite();
}

void LevelManager::CleanLevel() { BoardLayout::CleanLevel(GameBoard()); }

engine::Routine LevelManager::CRPrepareLevel(LevelManager* self) {
    co_await CRShowTutorial(self);
    co_await CRShowLevelBooster(self);
}

engine::Routine LevelManager::CRShowTutorial(LevelManager* self) {
    TutorialManager::I()->CheckPlayTutorial(self->_currentLevel);
    std::function<bool()> playing = [] { return TutorialManager::I()->IsTutorialPlaying(); };
    auto wait = engine::WaitWhile(playing);
    co_await wait;
}

engine::Routine LevelManager::CRShowLevelBooster(LevelManager* /*self*/) {
    BoosterManager* boosters = BoosterManager::I();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (!boosters || !boosters->IsUsingLevelBooster() || !ui) co_return;
    // The level-start booster popup comes with the boosters' screens.
    if (!engine::Resources::HasPrefab(ui->UIRootPath() + "/" + Define::UIName::LEVEL_BOOSTER_POPUP)) co_return;
    molvane::BaseUIView* popup = ui->Open(Define::UIName::LEVEL_BOOSTER_POPUP);
    if (!popup) co_return;
    std::function<bool()> shown = [view = engine::Ref<molvane::BaseUIView>(popup)] {
        return view && view->gameObject()->activeInHierarchy();
    };
    auto wait = engine::WaitWhile(shown);
    co_await wait;
}
