/*
 * Shows one racer's lane: it fills in the name and points, swims the duck along the water in
 * proportion to the points, and reveals the place when the swim ends. Build creates the widgets
 * and wires the component; InitPlayerLane or InitBotLane then ties it to a racer id, and both go
 * through InitLane to MoveDuck. The tween's completion calls OnDuckMoveCompleted, which looks the
 * id up in the event manager's ranking, so that ranking must be current when the duck arrives.
 */
#include "meta/events/DuckRaceLaneView.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/DuckRaceEventManager.h"

// Covers a lane whose duck reference is already set. Build assigns the reference only after
// AddComponent, so it stores the start x itself.
void DuckRaceLaneView::Awake() {
    if (engine::Transform* duck = _duckTransform.get()) _startPosX = duck->localPosition().x;
}

void DuckRaceLaneView::InitPlayerLane() {
    _id = DuckRaceEventManager::USER_ID;
    const UserData* user = UserData::I();
    // Without a profile or a display name the label is emptied, so no earlier text stays on it.
    if (engine::Text* name = _nameText.get()) name->SetText(user ? user->DisplayName().value_or("") : "");
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    InitLane(race ? race->CurScore() : 0);
}

// The id completes the localization key, so each bot id needs its own string entry.
void DuckRaceLaneView::InitBotLane(const std::string& botId) {
    _id = botId;
    if (engine::Text* name = _nameText.get())
        name->SetText(tessaro::localization::LocalizationManager::Instance()->GetString(
            "STRING_DUCK_RACE_BOT_NAME_" + botId));
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    InitLane(race ? race->GetBotScore(botId) : 0);
}

void DuckRaceLaneView::InitLane(int score) {
    if (engine::Text* text = _scoreText.get()) {
        char digits[16];
        // The cap applies to the text only; MoveDuck gets the score as it came. A score of 3 reads
        // "03".
        std::snprintf(digits, sizeof digits, "%02d", std::min(score, DuckRaceEventManager::MAX_SCORE));
        text->SetText(digits);
    }
    // Must be hidden before the swim, because only a completed swim shows a place again.
    if (engine::Image* rank = _rankImage.get()) rank->gameObject()->SetActive(false);
    MoveDuck(score);
}

void DuckRaceLaneView::MoveDuck(int score) {
    engine::Transform* duck = _duckTransform.get();
    if (!duck) return;
    engine::Vector3 start = duck->localPosition();
    start.x = _startPosX;
    duck->SetLocalPosition(start);
    // Stopped before the early return below, so that an older swim can't carry a duck with no
    // points away from the start.
    _duckMoveTween.Kill();
    const float covered = DuckRaceEventManager::GetLaneDistanceCovered(static_cast<float>(score));
    // With nothing to cover no tween starts, so OnDuckMoveCompleted isn't reached and the place
    // stays hidden.
    if (covered == 0) return;
    const engine::Transform* end = _endTransform.get();
    // For example a start of -390, an end of 400 and a share of 0.6 give -390 + 0.6 * 790 = 84.
    // Without a finish mark the target equals the start: the duck stays put, but the tween still
    // completes.
    const float targetX = _startPosX + covered * ((end ? end->localPosition().x : _startPosX) - _startPosX);
    engine::Ref<engine::Transform> duckRef(duck);
    engine::Ref<DuckRaceLaneView> self(this);
    const float fromX = _startPosX;
    // The duration is the same for any score, so ducks with more points swim faster. The callbacks
    // test their Refs because the duck or the lane may be gone before the tween ends.
    _duckMoveTween = engine::Tweens::Float(fromX, targetX, kMoveSeconds,
                                           [duckRef](float x) {
                                               if (!duckRef) return;
                                               engine::Vector3 p = duckRef->localPosition();
                                               p.x = x;
                                               duckRef->SetLocalPosition(p);
                                           })
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(duck->gameObject())
                         .OnComplete([self] {
                             if (self) self->OnDuckMoveCompleted();
                         });
}

void DuckRaceLaneView::OnDuckMoveCompleted() {
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    engine::Image* image = _rankImage.get();
    if (!race || !image) return;
    const std::vector<std::string>& ranking = race->SortedDuckRank();
    const auto it = std::find(ranking.begin(), ranking.end(), _id);
    const size_t place = static_cast<size_t>(it - ranking.begin());
    // The place counts from 0, so with three sprites the fourth racer, place 3, gets none. An id
    // missing from the ranking also leaves the picture hidden.
    if (it == ranking.end() || place >= _rankImages.size()) return;
    image->SetSprite(_rankImages[place]);
    image->gameObject()->SetActive(true);
}

// The new lane has no racer id yet; InitPlayerLane or InitBotLane has to follow.
DuckRaceLaneView* DuckRaceLaneView::Build(const std::string& name, engine::Transform* parent, float positionY,
                                          bool playerLane) {
    engine::RectTransform* rect = ViewBuilder::Rect(name, parent, {0.5f, 0.5f}, {960, 190}, {0, positionY});
    // The name, the place and the points sit above the water; the player's in orange.
    const engine::Color ink = playerLane ? engine::Color{0.86f, 0.36f, 0.08f, 1} : ViewBuilder::kInk;
    engine::Text* nameText = ViewBuilder::Label("Name", rect, {0, 1}, {620, 56}, {330, -30}, 42, ink,
                                                engine::TextAlign::MiddleLeft, false);
    engine::Text* scoreText = ViewBuilder::Label("Score", rect, {1, 1}, {140, 56}, {-90, -30}, 46, ink,
                                                 engine::TextAlign::MiddleCenter, false);
    engine::Image* rank =
        ViewBuilder::Picture("Rank", rect, "UI/DuckRace/rank_1", {1, 1}, {64, 64}, {-200, -30});
    rank->gameObject()->SetActive(false);
    engine::Image* water =
        ViewBuilder::Picture("Lane", rect, "UI/DuckRace/lane", {0.5f, 0}, {940, 120}, {0, 62});
    if (playerLane) water->SetColor({1, 0.93f, 0.7f, 1});
    engine::Image* finish = ViewBuilder::Picture("Finish", water->transform(), "UI/DuckRace/finish",
                                                 {1, 0.5f}, {50, 118}, {-70, 4});
    engine::Image* duck =
        ViewBuilder::Picture("Duck", water->transform(), "UI/DuckRace/duck", {0, 0.5f}, {118, 100}, {80, 8});

    auto* lane = rect->gameObject()->AddComponent<DuckRaceLaneView>();
    lane->_nameText = engine::Ref<engine::Text>(nameText);
    lane->_scoreText = engine::Ref<engine::Text>(scoreText);
    lane->_duckTransform = engine::Ref<engine::Transform>(duck->transform());
    // The duck's centre reaches the finish post's line.
    lane->_endTransform = engine::Ref<engine::Transform>(finish->transform());
    lane->_rankImage = engine::Ref<engine::Image>(rank);
    // The sprite names count from 1 but the list from 0, so rank_1 lands at index 0, where
    // OnDuckMoveCompleted expects first place.
    for (int place = 1; place <= 3; ++place)
        lane->_rankImages.push_back(Utilities::LoadSprite("UI/DuckRace/rank_" + std::to_string(place)));
    lane->_startPosX = duck->transform()->localPosition().x;
    return lane;
}
