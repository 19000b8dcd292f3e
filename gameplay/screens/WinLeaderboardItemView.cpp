/*
 * Fills leaderboard rows and name frames from their models and runs the row's two animations.
 * SetDataView stores the model, and AnimateRankText later parses its rank string as the starting
 * number, so the data must be set before the count. The callbacks hold Refs, since the row or its
 * icon can go away while a tween runs.
 */
#include "gameplay/screens/WinLeaderboardItemView.h"

#include <cstdlib>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelLabel.h"

void WinLeaderboardItemView::SetDataView(int index, WinLeaderboardItemModel model) {
    _index = index;
    _model = std::move(model);
    LevelLabel::Show(nameText.get(), _model.name);
    if (rankText) rankText->SetText(_model.rank);
    if (levelText) levelText->SetText(std::to_string(_model.level));
    if (starText) starText->SetText(std::to_string(_model.star));
}

void WinLeaderboardItemView::AnimateStar(int delayTime) {
    engine::Ref<engine::RectTransform> icon = starImage;
    engine::Ref<WinLeaderboardItemView> self(this);
    // An empty tween serves as the timer: 1000 ms becomes a 1 s run whose completion starts the
    // punch.
    _starDelay = engine::Tweens::Float(0, 1, static_cast<float>(delayTime) / 1000.0f, [](float) {});
    _starDelay.SetTarget(this).OnComplete([self, icon] {
        if (!self || !icon) return;
        self->_starTween.Kill(false);
        // A punch killed midway leaves the icon scaled; without this reset the next punch would
        // take that size as its base.
        icon->SetLocalScale({1, 1, 1});
        self->_starTween = engine::Tweens::Punch(
            [icon] {
                return icon ? icon->localScale() : engine::Vector3{1, 1, 1};
            },
            [icon](engine::Vector3 v) {
                if (icon) icon->SetLocalScale(v);
            },
            {0.75f, 0.75f, 0}, 0.1f);
        self->_starTween.SetTarget(icon->gameObject());
    });
}

void WinLeaderboardItemView::AnimateRankText(int rank, int delayTime) {
    // atoi gives 0 for an empty or non-numeric rank. The model is not changed, so a second call
    // counts from the same number again.
    const int from = std::atoi(_model.rank.c_str());
    engine::Ref<engine::Text> text = rankText;
    _rankTween.Kill(false);
    _rankTween = engine::Tweens::Counter(from, rank, 1.0f, [text](int v) {
        if (text) text->SetText(std::to_string(v));
    });
    _rankTween.SetDelay(static_cast<float>(delayTime) / 1000.0f).SetTarget(this);
}

engine::Vector3 WinLeaderboardItemView::GetStarIconPosition() const {
    return starImage ? starImage->position() : engine::Vector3{};
}

float WinLeaderboardItemView::GetRectTransformHeight() const {
    return rectTransform ? rectTransform->rect().height : 0;
}

void WinLeaderboardItemView::OnDestroy() {
    // Matches the delay and the rank count, whose target is this row; the punch targets the icon's
    // game object instead.
    engine::Tweens::Kill(this);
}

void AvatarFrameView::SetDataView(AvatarFrameModel model) {
    _model = std::move(model);
    LevelLabel::Show(nameText.get(), _model.name);
}
