#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine
namespace Velmora::Libs {
struct GetUserDataResult;
}

// The card that sums one account up inside the choice popups: stage, stars, coins and the eight
// boosters, and whether it is the device's progress or the cloud's.
class AccountInfoView : public engine::Component {
public:
    struct AccountInfoModel {
        int32_t level = 0;
        int32_t star = 0;
        int32_t coin = 0;
        int32_t transformationAmount = 0;
        int32_t freezeAmount = 0;
        int32_t refreshAmount = 0;
        int32_t earthquakeAmount = 0;
        int32_t starAdderAmount = 0;
        int32_t boxAdderAmount = 0;
        int32_t keyAmount = 0;
        int32_t revealAmount = 0;
        bool isRemoveAds = false;
        bool isLocalAccount = false;
    };

    // The progress on this device: the live profile and the ads facade.
    static AccountInfoModel LocalModel();
    // The cloud's progress in a download: nothing unless its "UserData" and "GameAds" entries both
    // hold a record that can be read.
    static std::optional<AccountInfoModel> ServerModel(const Velmora::Libs::GetUserDataResult& data);

    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _starAmountText;
    engine::Ref<engine::Text> _coinAmountText;
    engine::Ref<engine::Text> _transformationAmountText;
    engine::Ref<engine::Text> _freezeAmountText;
    engine::Ref<engine::Text> _refreshAmountText;
    engine::Ref<engine::Text> _earthquakeAmountText;
    engine::Ref<engine::Text> _starAdderAmountText;
    engine::Ref<engine::Text> _boxAdderAmountText;
    engine::Ref<engine::Text> _keyAmountText;
    engine::Ref<engine::Text> _revealAmountText;
    engine::Ref<engine::Text> _accountDetailText;
    AccountInfoModel _model;

    void Init(const AccountInfoModel& model);
};
