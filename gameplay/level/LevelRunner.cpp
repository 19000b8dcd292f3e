/*
 * Lays out one row of the level table at a time and steps to the next when the game state turns to
 * Win. Start builds the notice before it reads the table, so a failed load can still be told on
 * screen. PlayFrom makes every move: it picks the target, gathers the refused rows passed on the
 * way, shows them, and then rebuilds the board. A win comes back to it through the NextLevel
 * coroutine with the current number plus one.
 */
#include "gameplay/level/LevelRunner.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/level/GameManager.h"

namespace {
constexpr float kNoticeHeight = 220;
constexpr float kNoticeFontSize = 34;
}  // namespace

void LevelRunner::Start() {
    BuildNotice();
    board_ = engine::Ref<engine::GameObject>(engine::GameObject::Create("GameBoard"));
    if (given_) {
        // A table handed in through UseTable takes the place of the resource load, so this path
        // needs no ItemManager.
        levels_ = std::move(*given_);
        given_.reset();
    } else {
        ItemManager* items = ItemManager::I();
        auto text = engine::Resources::LoadText(LEVEL_TABLE);
        if (!items || !text || !levels_.LoadFromText(*text, LEVEL_TABLE, items->ItemConfig())) {
            engine::Log::Error(std::string("[Game] The level table could not be loaded: ") + LEVEL_TABLE);
            ShowNotice(std::string("The level table ") + LEVEL_TABLE +
                       " could not be read; no level can be played.");
            // Leaves before the win listener is added: level_ stays 0 and no later win starts a
            // level.
            return;
        }
    }
    if (GameManager* game = GameManager::I()) {
        token_ = game->CurGameState.OnValueChanged.Add([this](const EGameState& s) {
            if (s == EGameState::Win) StartCoroutine(NextLevel(this));
        });
    }
    PlayFrom(firstLevel_);
}

void LevelRunner::OnDestroy() {
    if (GameManager::IsSingletonAlive()) GameManager::I()->CurGameState.OnValueChanged.Remove(token_);
}

engine::Routine LevelRunner::NextLevel(LevelRunner* self) {
    co_await engine::Wait(kNextLevelDelay);
    // level_ is read after the wait, so the step counts from the level current at that moment.
    self->PlayFrom(self->level_ + 1);
}

void LevelRunner::PlayFrom(int number) {
    // The playable level to go to: the first from `number` on, else the first of the table.
    int target = INT_MAX, lowest = INT_MAX;
    // The rows may stand in any order, as both minimums are taken over the whole table. With
    // playable levels 1, 3 and 4, number 2 gives target 3; number 5 finds none and wraps to 1.
    for (const LevelData& row : levels_.Datas()) {
        lowest = std::min(lowest, row.level);
        if (row.level >= number) target = std::min(target, row.level);
    }
    const bool wrapped = target == INT_MAX;
    if (wrapped) target = lowest;

    // The refused rows on the way there.
    std::vector<std::string> skipped;
    for (const molvane::ConfigRefusal& refusal : levels_.Refusals()) {
        const std::optional<int32_t> refused = levels_.RefusedLevel(refusal);
        bool passed = false;
        if (!refused) {
            // A refusal without a readable level number has no place in the sequence, so it is
            // reported on the first call only.
            passed = !unnumberedShown_;
        } else if (target == INT_MAX) {
            passed = true;
        } else if (wrapped) {
            // The way round has two stretches: from number to the table's end, and from its start
            // to target. With 3 and 4 playable and 2 and 5 refused, number 5 wraps to 3 and
            // reports both.
            passed = *refused >= number || *refused < target;
        } else {
            passed = *refused >= number && *refused < target;
        }
        if (passed) skipped.push_back("Skipped " + refusal.Describe());
    }
    // Set after the loop, so that several unnumbered refusals all appear in the first notice.
    unnumberedShown_ = true;

    std::string notice;
    if (target == INT_MAX) notice = "No level of the table can be played.";
    for (const std::string& line : skipped) notice += (notice.empty() ? "" : "\n") + line;
    // An empty text is passed on too, as that hides the notice left by the level before.
    ShowNotice(notice);
    if (!notice.empty()) engine::Log::Warning("[Game] " + notice);

    if (target == INT_MAX || !board_) {
        level_ = 0;
        return;
    }
    auto level = levels_.GetLevelData(target);
    if (!level) return;
    level_ = target;
    BoardLayout::CleanLevel(board_->transform());
    // The board gets a clone, since the table's row is needed again once the sequence wraps round.
    BoardLayout::GenerateLevel(level->DeepClone(), board_->transform());
    engine::Log::Info("[Game] Level " + std::to_string(target));
    if (GameManager* game = GameManager::I()) game->SetPlaying();
}

bool LevelRunner::NoticeShown() const {
    return notice_ && notice_->activeInHierarchy() && !noticeText_.empty();
}

void LevelRunner::ShowNotice(const std::string& text) {
    noticeText_ = text;
    if (noticeLabel_) noticeLabel_->SetText(text);
    if (notice_) notice_->SetActive(!text.empty());
}

// A band across the top of the screen: white text on a dark backdrop, above the board.
void LevelRunner::BuildNotice() {
    engine::GameObject* root = engine::GameObject::Create("LevelNotice");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(100);

    engine::GameObject* band = engine::GameObject::Create("Band", root->transform());
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // Anchored to both top corners, the band follows the canvas width: the size delta adds 0 to it
    // and sets the height to 220.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    bandRect->SetSizeDelta({0, kNoticeHeight});
    bandRect->SetAnchoredPosition({0, 0});
    band->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.85f});

    engine::GameObject* label = engine::GameObject::Create("Text", band->transform());
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    // Stretched over the band, the label is 60 narrower and 30 lower than it, so 190 high.
    labelRect->SetSizeDelta({-60, -30});
    labelRect->SetAnchoredPosition({0, 0});
    noticeLabel_ = label->AddComponent<engine::Text>();
    noticeLabel_->SetFontSize(kNoticeFontSize);
    noticeLabel_->SetAlignment(engine::TextAlign::MiddleCenter);
    noticeLabel_->SetWrap(true);
    noticeLabel_->SetRichText(false);  // reasons quote the table as it is
    noticeLabel_->SetColor({1, 0.92f, 0.6f, 1});

    notice_ = engine::Ref<engine::GameObject>(root);
    root->SetActive(false);
}
