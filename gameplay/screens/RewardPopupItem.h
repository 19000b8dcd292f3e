#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

// What the reward popups show of one granted reward: its kind, its booster (for a booster), its
// picture and its amount. Kinds and boosters keep the game's numbering: Booster 0, Currency 1,
// Skin 2, Shelf 3, Background 4, JigsawPieces 5; boosters Freeze 0 to BoxAdder 9.
struct RewardPopupItem {
    enum Kind : int32_t { Booster = 0, Currency = 1, Skin = 2, Shelf = 3, Background = 4, JigsawPieces = 5 };
    enum BoosterKind : int32_t {
        Freeze = 0,
        Strike = 1,
        Transformation = 2,
        Earthquake = 3,
        StarAdder = 4,
        ExtraTime = 5,
        Reveal = 6,
        Key = 7,
        Refresh = 8,
        BoxAdder = 9
    };

    int32_t rewardType = Booster;
    int32_t booster = Freeze;
    const engine::Sprite* icon = nullptr;
    int32_t amount = 0;
    // A jigsaw piece's theme and number (1 to 4).
    std::string idTheme;
    int32_t idPieceNumber = 0;

    // A booster reward with the booster's picture ("Image/Boosters/<name>").
    static RewardPopupItem OfBooster(int32_t booster, int32_t amount);
    // A coin reward with the coin picture.
    static RewardPopupItem OfCoins(int32_t amount);
    static constexpr const char* COIN_SPRITE = "Image/Shop/goldIcon";

    // Pictures and items whose amount is never shown.
    bool IsOneOff() const {
        return rewardType == Skin || rewardType == Shelf || rewardType == Background ||
               rewardType == JigsawPieces;
    }
};
