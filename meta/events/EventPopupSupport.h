#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/rewards/RewardData.h"
#include "gameplay/screens/RewardPopupItem.h"

namespace engine {
class Text;
}
namespace molvane {
class BaseUIView;
}
struct IAPData;

// What the seasonal event's popups share: granting rewards and showing them, the failed-payment
// notice, and the countdown to the event's end.
namespace EventPopupSupport {

std::vector<RewardPopupItem> ToPopupItems(const std::vector<RewardData>& rewards);
// Grants the rewards with `source` and shows them in the reward popup (no chest).
void GrantAndShow(const std::vector<RewardData>& rewards, const std::string& source);
// The same for a product's bundle.
void GrantBundleAndShow(const IAPData* product, const std::string& source);
// The notice "Your Payment was not successful" with its close button.
void ShowPaymentFailed();
// The product record of that id, when the purchases facade has one.
const IAPData* Product(const std::string& id);

// Seconds from now (device clock) to the event's end; 0 without the event.
double SecondsToEventEnd();
// Each second: `text` shows the time left; once it is 0 or less, the popup closes (kept cached).
engine::Routine Countdown(engine::Ref<molvane::BaseUIView> popup, engine::Ref<engine::Text> text);

}  // namespace EventPopupSupport
