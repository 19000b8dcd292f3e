/*
 * Closes on the close button, or on retry if GameManager reports the network reachable; otherwise
 * retry leaves it open.
 */
#include "home/account/NoInternetPopup.h"

#include "gameplay/level/GameManager.h"
#include "gameplay/screens/ScreenSound.h"

void NoInternetPopup::OnRetryButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (GameManager::IsNetworkReachable()) CloseSelf();
}

void NoInternetPopup::OnCloseButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}
