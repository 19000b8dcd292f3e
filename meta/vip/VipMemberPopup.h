#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RewardData;
namespace Velmora::Libs {
class IAPProductSO;
}

// The VIP membership's offer: its price, the subscribe button and the privacy policy. A successful
// purchase shows the payment notice, whose confirm hands out the first daily bundle.
class VipMemberPopup : public BasePopup {
public:
    static constexpr const char* PRIVACY_POLICY_URL = "https://shelfwise.local/privacy-policy";

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnSubscribe;
    engine::Ref<engine::Button> _btnPolicy;
    engine::Ref<engine::Text> _txtPrice;
    Velmora::Libs::IAPProductSO* _vipMemberProductSO = nullptr;

    // Opens the offer ("Popup/VipMemberPopup"); null when the view manager or the template is missing.
    static VipMemberPopup* Open();

    void Awake() override;
    void OnOpen() override;
    void OnClickPolicy();
    void OnClickSubscribe();
    void OnClickClose();
    void OnPurchaseResult(bool success);

    // Opens the reward popup with rewards that were just granted.
    static void ShowGranted(const std::vector<RewardData>& rewards);

private:
    bool _purchasing = false;
};
