#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Task.h"
#include "gameplay/rewards/RewardData.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
struct Picture;
}  // namespace engine
struct IAPData;

// Small shared services of the game: sprites by resource path, a sprite's own pixels, emptying a
// list container, a one-second countdown, colour setters, and the rewards: a product's bundle as
// rewards, the reward text form, and granting rewards to their owners.
class Utilities {
public:
    // The sprite at the resource path (a placeholder when the picture file is missing).
    static const engine::Sprite* LoadSprite(std::string_view path);
    static const engine::Sprite* LoadSprite(std::string_view path, std::string_view spriteName);
    // A picture of its own holding the sprite's pixels: as wide and high as the sprite's rectangle
    // (whole pixels), copied from the picture file the sprite is cut from; parts of the rectangle
    // beyond the file stay clear. A sprite without a picture file (a placeholder) gives its
    // placeholder colour; no sprite gives an empty picture.
    static void GetSourceTextureFromSpriteAtlas(const engine::Sprite* sprite,
                                                engine::Picture& sourceTexture2D);
    // Destroys every direct child of the container except those whose layout element is set to
    // ignore layout (a fixed header stays). The removed children leave the container at once.
    static void ClearTransform(engine::Transform* tranform);

    // A product's bundle as rewards: coins, boosters, skins, backgrounds, shelves, in that order.
    static std::vector<RewardData> convertIAPRewardToRewardData(const IAPData* iAPData);
    // Grants every reward to its owner, in list order. A Currency reward is granted as coins.
    static void UpdateRewardToUserData(const std::vector<RewardData>& rewardDatas, const std::string& source);
    static void UpdateRewardToUserData(const RewardData& rewardData, const std::string& source);
    // Reads "Booster-Freeze-2;Currency-Coin-100;Skin-3;Shelf-2;Background-4;JigsawPieces-2-3". An
    // entry whose kind is unknown ends the reading; an entry with an unknown booster or currency, or a
    // kind number above 5, is skipped; a number that does not read ends the reading with a log line.
    static std::vector<RewardData> ParseStringToListRewardData(std::string_view dataString);
    // The integers of a ";"-separated text, skipping parts that are not integers.
    static std::vector<int32_t> ParseStringToListInt(std::string_view dataString);
    // A countdown for a component to run: reports `seconds`, then one less after each second of game
    // time while above 0, and completes one second after the report of 1 (at once from 0 or less).
    // Either action may be empty.
    static engine::Routine CRCountdown(int64_t seconds, std::function<void(int64_t)> onCounterChanged,
                                       std::function<void()> onCompleteCountdown);
    // The element's colour from components on a 0-255 scale.
    static void setTextColor(engine::Text* text, float r, float g, float b, float a);
    static void setImageColor(engine::Image* image, float r, float g, float b, float a);
};
