/*
 * Builds a reward from one of several kinds of detail, storing the kind, the field that belongs to
 * it and a picture looked up by a path or an id. Skin, background, shelf and jigsaw rewards take
 * no amount from the caller; theirs is fixed at 1. DetailType turns the stored booster or currency
 * into text.
 */
#include "gameplay/rewards/RewardData.h"

#include "gameplay/core/Utilities.h"
#include "gameplay/items/ItemManager.h"

RewardData::RewardData(RewardType rewardType, BoosterType booster, int32_t amount, bool /*isLoadFromEditor*/)
    : rewardType(rewardType), booster(booster), amount(amount) {
    icon = Utilities::LoadSprite(std::string("Image/Boosters/") + std::string(*molvane::EnumName(booster)));
}

RewardData::RewardData(RewardType rewardType, CurrencyType currency, int32_t amount)
    : rewardType(rewardType), currency(currency), amount(amount) {
    icon = Utilities::LoadSprite("Image/Shop/goldIcon");
}

RewardData::RewardData(RewardType rewardType, const std::string& idSkin, bool /*isLoadFromEditor*/)
    : rewardType(rewardType), idSkin(idSkin), amount(1) {
    // Without an ItemManager the skin id is still kept but the icon stays null.
    if (ItemManager* items = ItemManager::I()) icon = items->LoadItemSkinSprite(idSkin, false);
}

RewardData::RewardData(RewardType rewardType, int32_t id) : rewardType(rewardType), amount(1) {
    // One id serves two kinds: Background with id 3 fills idBackground and loads THEME_GAME_3. A
    // kind other than these two leaves both ids at 0 and the icon null.
    if (rewardType == RewardType::Background) {
        idBackground = id;
        icon = Utilities::LoadSprite("Image/ShelfAndBgReward/THEME_GAME_" + std::to_string(id));
    } else if (rewardType == RewardType::Shelf) {
        idShelf = id;
        icon = Utilities::LoadSprite("Image/ShelfAndBgReward/SHELF_GAME_" + std::to_string(id));
    }
}

RewardData::RewardData(RewardType rewardType, const std::string& idTheme, int32_t idPieceNumber)
    : rewardType(rewardType), amount(1) {
    if (rewardType != RewardType::JigsawPieces) return;
    this->idTheme = idTheme;
    this->idPieceNumber = idPieceNumber;
    icon = Utilities::LoadSprite("Image/JigsawPieces/jigsaw_piece_" + idTheme + "_" +
                                 std::to_string(idPieceNumber));
}

std::string RewardData::DetailType() const {
    if (rewardType == RewardType::Booster) {
        auto name = molvane::EnumName(booster);
        // A value that has no name is given as its number.
        return name ? std::string(*name) : std::to_string(molvane::EnumToInt64(booster));
    }
    auto name = molvane::EnumName(currency);
    return name ? std::string(*name) : std::to_string(molvane::EnumToInt64(currency));
}
