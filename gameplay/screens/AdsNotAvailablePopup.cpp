/*
 * Shows a caller's message and closes on confirm, ignoring presses once closing has begun.
 */
#include "gameplay/screens/AdsNotAvailablePopup.h"

#include "engine/ui/Text.h"

void AdsNotAvailablePopup::Init(const std::string& noticeText) {
    if (engine::Text* text = txtNotice.get()) text->SetText(noticeText);
}

void AdsNotAvailablePopup::OnClickConfirm() {
    if (IsClosing()) return;
    CloseSelf(false);
}
