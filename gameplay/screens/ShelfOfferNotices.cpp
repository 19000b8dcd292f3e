/*
 * Answers the board's two grid offers with notice popups. Install points the GridKindHooks at the
 * two offer functions, so it must run before the board makes an offer that should end here. Each
 * function opens its notice through OpenNotice and hands it the work to do on confirmation.
 */
#include "gameplay/screens/ShelfOfferNotices.h"

#include <string>
#include <utility>

#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/GridKindHooks.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/screens/AdbreakPopup.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/ScreenServices.h"

namespace {

// Without the localization singleton the key itself becomes the text.
std::string Localized(const char* key) {
    if (GameLocalization::IsSingletonAlive()) return GameLocalization::I()->GetString(key);
    return key;
}

template <class Notice>
void OpenNotice(const char* view, const char* textKey, std::function<void()> onConfirm) {
    // With no manager or no view the offer is dropped and onConfirm never runs.
    if (!molvane::UIManager::IsSingletonAlive()) return;
    auto* notice = molvane::UIManager::I()->Open<Notice>(view);
    if (!notice) return;
    notice->Init(NoticePopupModel(Localized(textKey), true, std::move(onConfirm)));
}

}  // namespace

void ShelfOfferNotices::Install() {
    GridKindHooks::OfferAdBreak = &ShelfOfferNotices::OfferAdBreak;
    GridKindHooks::OfferLockedUnlock = &ShelfOfferNotices::OfferLockedUnlock;
}

void ShelfOfferNotices::OfferAdBreak(std::function<void()> accepted) {
    OpenNotice<NoticeAdsGridPopup>(Define::UIName::NOTICE_ADS_GRID_POPUP, "STRING_NOTICE_DES_ADS_GRID",
                                   [accepted = std::move(accepted)] {
                                       if (molvane::UIManager::IsSingletonAlive())
                                           molvane::UIManager::I()->Open<AdbreakPopup>(
                                               Define::UIName::AD_BREAK_POPUP);
                                       // Runs right after the ad break popup is opened, without
                                       // waiting for it to close.
                                       if (accepted) accepted();
                                   });
}

void ShelfOfferNotices::OfferLockedUnlock(std::function<void()> unlock) {
    // The unlock is passed on as the ad's closing callback, so confirming alone does not unlock.
    // The services are looked up on confirmation, not when the notice opens.
    OpenNotice<NoticeLockedGridPopup>(
        Define::UIName::NOTICE_LOCKED_GRID_POPUP, "STRING_NOTICE_DES_LOCKED_GRID",
        [unlock = std::move(unlock)] { ScreenServices::Get().ShowReward(unlock, Define::WhereToLog::GRID_LOCKED); });
}
