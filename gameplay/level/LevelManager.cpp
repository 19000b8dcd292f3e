/*
 * Picks the table row for a level number, keeps a private copy of it, hides some items in that
 * copy and has the board laid out from it. GameManager::StartLevel fetches the data, stores it
 * with the number and then calls PlayLevel. The notice text written while choosing a row waits in
 * _noticeText until PlayLevel shows it. The win and lose tests ask the board and hand the result
 * to GameManager, and a retry goes back through StartLevel.
 */
#include "gameplay/level/LevelManager.h"

#include <algorithm>
#include <climits>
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
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/TutorialHooks.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/core/ListExtensions.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelNotice.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"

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
    // The larger ratio leaves no gap, at the price of cropping the other axis. A 10 by 20 view
    // over a 5 by 8 sprite gives max(2, 2.5) = 2.5, so the picture becomes 12.5 by 20 and loses
    // its sides.
    const float scale = std::max(width / size.x, height / size.y);
    renderer->transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace

void LevelManager::OnDestroy() {
    BoardModel& board = GridUnitManager::I()->Board();
    // The board keeps a pointer to a member of this object, so it must be detached before the
    // object goes. The test leaves a scorer that someone else has set since then alone.
    if (&board.Scorer() == &_scorer) board.SetScorer(nullptr);
    SingletonMono::OnDestroy();
}

void LevelManager::SetGameBoard(engine::Transform* gameBoard) {
    _gameBoard = engine::Ref<engine::GameObject>(gameBoard ? gameBoard->gameObject() : nullptr);
}

engine::Transform* LevelManager::GameBoard() const {
    return _gameBoard ? _gameBoard->transform() : nullptr;
}

void LevelManager::SetBackground(engine::SpriteRenderer* background) {
    _background = engine::Ref<engine::SpriteRenderer>(background);
}

engine::SpriteRenderer* LevelManager::Background() const {
    return _background.get();
}

bool LevelManager::IsMaximumLevelPool() {
    const UserData* user = UserData::I();
    return user && user->Stage() > kPoolLastLevel;
}

void LevelManager::UseTable(LevelConfigSO table) {
    _ownTable = std::move(table);
    // Points at the stored table, since the parameter is gone once this method returns.
    _levelConfigSO = &*_ownTable;
}

bool LevelManager::LoadLevelTable() {
    ItemManager* items = ItemManager::I();
    auto text = engine::Resources::LoadText(LEVEL_TABLE);
    // Loaded into a local first, so a failure leaves the table already in use untouched.
    LevelConfigSO table;
    if (!items || !text || !table.LoadFromText(*text, LEVEL_TABLE, items->ItemConfig())) {
        engine::Log::Error(std::string("[Game] The level table could not be loaded: ") + LEVEL_TABLE);
        ShowNotice(std::string("The level table ") + LEVEL_TABLE +
                   " could not be read; no level can be played.");
        return false;
    }
    UseTable(std::move(table));
    return true;
}

std::optional<LevelData> LevelManager::GetLevelData(int32_t level) {
    if (!_levelConfigSO) {
        engine::Log::Error("[LevelManager] No level table");
        return std::nullopt;
    }
    // The draw replaces the requested number, so the fallback search and its log line below work
    // from the drawn level.
    if (IsMaximumLevelPool()) level = engine::Random::Range(kPoolFirstLevel, kPoolLastLevel + 1);
    if (auto row = _levelConfigSO->GetLevelData(level)) {
        // Clears what an earlier choice left behind; PlayLevel then passes the empty text on,
        // which hides the band.
        _noticeText.clear();
        // A deep copy, because SetUpUnknownItems marks items in it and those marks must not reach
        // the table.
        return row->DeepClone();
    }
    // The playable row to go to: the first from `level` on, else the first of the table.
    int target = INT_MAX, lowest = INT_MAX;
    for (const LevelData& row : _levelConfigSO->Datas()) {
        lowest = std::min(lowest, row.level);
        if (row.level >= level) target = std::min(target, row.level);
    }
    const bool wrapped = target == INT_MAX;
    if (wrapped) target = lowest;
    // The refused rows on the way there.
    std::vector<std::string> skipped;
    for (const molvane::ConfigRefusal& refusal : _levelConfigSO->Refusals()) {
        const std::optional<int32_t> refused = _levelConfigSO->RefusedLevel(refusal);
        bool passed = false;
        if (!refused) {
            // A refused row without a readable number cannot be placed on the way, so it is
            // reported once, at the first search that gets this far.
            passed = !_unnumberedShown;
        } else if (target == INT_MAX) {
            passed = true;
        } else if (wrapped) {
            // After a wrap the way runs from `level` to the end and then from the start up to the
            // target. Asking for 7 and landing on 2 passes refused rows 8 and 1, but not 5.
            passed = *refused >= level || *refused < target;
        } else {
            // Asking for 3 and landing on 5 passes refused rows 3 and 4.
            passed = *refused >= level && *refused < target;
        }
        if (passed) skipped.push_back("Skipped " + refusal.Describe());
    }
    _unnumberedShown = true;
    std::string notice;
    if (target == INT_MAX) notice = "No level of the table can be played.";
    for (const std::string& line : skipped) notice += (notice.empty() ? "" : "\n") + line;
    // Stored before the return for an unplayable table, because StartLevel shows this text when it
    // gets no data.
    _noticeText = notice;
    if (!notice.empty()) engine::Log::Warning("[Game] " + notice);
    if (target == INT_MAX) return std::nullopt;
    engine::Log::Info("[LevelManager] No level " + std::to_string(level) + " in the table; playing level " +
                      std::to_string(target));
    return _levelConfigSO->GetLevelData(target)->DeepClone();
}

bool LevelManager::NoticeShown() const {
    return _notice && _notice->Shown();
}

void LevelManager::ShowNotice(const std::string& text) {
    _noticeText = text;
    // The band is created at the first text that needs it and reused afterwards; an empty text
    // creates nothing and only hides an existing one.
    if (!_notice && !text.empty()) _notice = engine::Ref<LevelNotice>(LevelNotice::Create());
    if (_notice) _notice->Show(text);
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
    // A retry in the middle of play never enters the Lose state, whose handler would reset the
    // race score, so it is done here.
    if (auto* race = Port<IDuckRaceEventManager>(); race && race->IsRunningState()) race->ResetScore();
    OnRetry.Invoke();
    if (GameManager* game = GameManager::I()) game->StartLevel(_currentLevel);
}

void LevelManager::ToggleBackground() {
    if (engine::SpriteRenderer* background = _background.get())
        background->gameObject()->SetActive(!background->gameObject()->activeSelf());
}

void LevelManager::PlayLevel() {
    ShowNotice(_noticeText);
    _retryLeft = 1;
    CreateSOInstance();
    // Has to come before GenerateLevel, which lays the board out from the data marked here.
    SetUpUnknownItems();
    if (auto* themes = Port<IThemeManager>(); themes && _background) {
        _background->SetSprite(themes->GetThemeGameSprite(themes->CurSelectedTheme()));
        CoverCameraView(_background.get());
    }
    EventData::GameplayMenuUIData show(true);
    // The event data lives on this method's stack, so a listener must not keep the pointer after
    // the call.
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
    // Integer division over all slots of all layers, empty ones included: 44 slots hide 2 items,
    // fewer than 15 hide none.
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
            // The forced item's picture is taken first, so the loop below cannot hide a second
            // item with the same one.
            used.push_back(pictureOf(forced));
            forced.isUnknown = true;
            // It counts towards the total. On a level with fewer than 15 slots this goes to -1,
            // which the loop's `<= 0` test treats as done.
            --hidden;
        } else {
            engine::Log::Error("tutorial level error");
        }
    }
    // The shuffle makes this pass a random pick. It may end with fewer hidden items than planned
    // when the distinct pictures run out.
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
    // Attached before the shelves exist, so matches on the new board score through this object;
    // OnDestroy detaches it.
    GridUnitManager::I()->Board().SetScorer(&_scorer);
    BoardLayout::GenerateLevel(_curLevelData.Clone(), parent, factory);
    if (auto* shelves = Port<IShelfManager>()) shelves->SetShelvesSprite();
}

void LevelManager::CleanLevel() {
    BoardLayout::CleanLevel(GameBoard());
}

engine::Routine LevelManager::CRPrepareLevel(LevelManager* self) {
    // The booster popup waits for the tutorial to finish, so the two are not opened over each
    // other.
    co_await CRShowTutorial(self);
    co_await CRShowLevelBooster(self);
}

engine::Routine LevelManager::CRShowTutorial(LevelManager* self) {
    if (TutorialHooks::CheckPlayTutorial) TutorialHooks::CheckPlayTutorial(self->_currentLevel);
    std::function<bool()> playing = [] { return TutorialHooks::Playing(); };
    auto wait = engine::WaitWhile(playing);
    co_await wait;
}

engine::Routine LevelManager::CRShowLevelBooster(LevelManager* /*self*/) {
    BoosterManager* boosters = BoosterManager::I();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (!boosters || !boosters->IsUsingLevelBooster() || !ui) co_return;
    // The level-start booster popup comes with the boosters' screens.
    if (!engine::Resources::HasPrefab(ui->UIRootPath() + "/" + Define::UIName::LEVEL_BOOSTER_POPUP))
        co_return;
    molvane::BaseUIView* popup = ui->Open(Define::UIName::LEVEL_BOOSTER_POPUP);
    if (!popup) co_return;
    // Held as a Ref and tested first, so a popup that is destroyed rather than hidden also ends
    // the wait.
    std::function<bool()> shown = [view = engine::Ref<molvane::BaseUIView>(popup)] {
        return view && view->gameObject()->activeInHierarchy();
    };
    auto wait = engine::WaitWhile(shown);
    co_await wait;
}
