/*
 * Fills one leaderboard row from its data and 1-based rank, choosing between medal and number.
 */
#include "home/leaderboard/LeaderboardItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/ports/MetaPorts.h"

void LeaderboardItemView::Init(const LeaderboardItemData& row, int rank) {
    // Long names and large numbers stay on their line and clear of their neighbours.
    LevelLabel::Show(nameText.get(), row.displayName);
    LevelLabel::Show(starText.get(), std::to_string(row.star));
    LevelLabel::Show(levelText.get(), std::to_string(row.level));
    // For rank 0 this wraps to a huge index, but `medal` is then false and is tested first, so
    // `top` is not used. With four backgrounds, rank 2 takes index 1 and rank 4 takes the last.
    const size_t top = static_cast<size_t>(rank - 1);
    const bool medal = rank >= 1 && rank <= 3;
    if (board && !boardSprites.empty())
        board->SetSprite(medal && top < boardSprites.size() - 1 ? boardSprites[top] : boardSprites.back());
    if (topRankIcon) {
        topRankIcon->gameObject()->SetActive(medal);
        if (medal && top < topRankSprites.size()) topRankIcon->SetSprite(topRankSprites[top]);
    }
    if (normalRankText) {
        normalRankText->gameObject()->SetActive(!medal);
        if (!medal) normalRankText->SetText(std::to_string(rank));
    }
}
