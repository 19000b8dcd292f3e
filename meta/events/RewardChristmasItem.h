#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/rewards/RewardData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One chest of a reward row, on the free or on the pass track: claimed, upcoming or claimable. A
// chest of one reward shows that reward and its amount, a chest of several the chest picture.
class RewardChristmasChest : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Button> _btnChestCanClaim;
    engine::Ref<engine::Button> _btnChestClaimed;
    engine::Ref<engine::Button> _btnChestNotClaim;
    engine::Ref<engine::Image> _imgRewardCanClaim;
    engine::Ref<engine::Image> _imgRewardClaimed;
    engine::Ref<engine::Image> _imgRewardNotClaim;
    engine::Ref<engine::Text> _txtRewardCanClaim;
    engine::Ref<engine::Text> _txtRewardClaimed;
    engine::Ref<engine::Text> _txtRewardNotClaim;
    engine::Ref<engine::GameObject> _goTwinkleVFX;
    engine::Ref<engine::GameObject> _goMaskDecor;
    std::string _chestOpenSprite = "Image/ChristmasEvent/chest_open";
    std::string _chestCloseSprite = "Image/ChristmasEvent/chest_close";
    int32_t _levelItem = 0;

    enum class State { Claimed, Upcoming, Claimable, None };

    void Init(int32_t level);
    State CurrentState() const { return _state; }
    // Claimed and upcoming chests of several rewards: the reward tooltip.
    void onShowPopupRewardDetail();
    // The claimable chest.
    virtual void onClaimReward() = 0;

protected:
    virtual bool IsPassTrack() const = 0;
    std::vector<RewardData> Rewards() const;
    // Grants this chest's rewards once, if the track still offers them.
    void GrantAndRecord();

private:
    State _state = State::None;
};

// The free chest of a row.
class RewardChristmasNormalItem : public RewardChristmasChest {
public:
    void onClaimReward() override { onClaimRewardNormal(); }
    void onClaimRewardNormal();

protected:
    bool IsPassTrack() const override { return false; }
};

// The pass chest of a row: without a pass, a tap on it opens the pass popup instead.
class RewardChristmasPassItem : public RewardChristmasChest {
public:
    void onClaimReward() override { onClaimRewardPass(); }
    void onClaimRewardPass();

protected:
    bool IsPassTrack() const override { return true; }
};

// The row of a reward level of type Normal: its level badge, its piece of the progress line, and
// its free and pass chests.
class RewardChristmasItem : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<RewardChristmasNormalItem> _normalItem;
    engine::Ref<RewardChristmasPassItem> _passItem;
    engine::Ref<engine::Image> imgProgressFillBot;
    engine::Ref<engine::Image> imgProgressFillMiddle;
    engine::Ref<engine::Text> txtLevelIcon;
    engine::Ref<engine::GameObject> goIconGreen;
    engine::Ref<engine::GameObject> goIconBrown;
    int32_t levelItem = 0;

    void Init(int32_t index);
};

// One reward of a milestone row: its picture and "x" with its amount.
class RewardPassRewardDetail : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtAmount;
    void Init(const engine::Sprite* icon, int32_t amount);
};

// The row of a reward level of type Pass: one wide milestone cell of the free track.
class RewardPassChristmasItem : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::GameObject> goDecor;
    engine::Ref<engine::GameObject> goTwinklePassVFX;
    engine::Ref<engine::GameObject> goClaimed;
    engine::Ref<engine::GameObject> iconLock;
    engine::Ref<engine::GameObject> iconReddot;
    engine::Ref<engine::Image> imgProgressFill;
    engine::Ref<engine::Button> btnRewardItem;
    engine::Ref<engine::Text> txtLevelIcon;
    std::vector<engine::Ref<RewardPassRewardDetail>> rewardPassRewardDetails;
    int32_t levelItem = 0;

    void Init(int32_t index);
    void refreshUI();
    void fillProgress();
    void showRewarDetail();
    void onClickRewardItemButton();
};
