/*
 * Puts a slot's reward icon and amount into its UI; either reference may be unset and is then
 * skipped on its own.
 */
#include "meta/spinwheel/SpinWheelSlotUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/spinwheel/SpinWheelConfig.h"

void SpinWheelSlotUI::Init(const SlotData& slotData) {
    if (engine::Image* image = _image.get()) image->SetSprite(slotData.reward.icon);
    if (engine::Text* text = _amountText.get()) text->SetText(std::to_string(slotData.reward.amount));
}
