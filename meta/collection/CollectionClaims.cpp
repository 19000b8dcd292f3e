/*
 * Pays out the rewards of collection items and chests. Both claims follow the same order: check
 * the current state, record the claim, then grant the rewards and show them.
 */
#include "meta/collection/CollectionClaims.h"

#include <vector>

#include "gameplay/ports/HomePorts.h"
#include "gameplay/profile/UserData.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/collection/CollectionTab.h"
#include "meta/events/EventPopupSupport.h"

namespace {

// The collection tab's hook may be unset and is tested first; the home screen's event is raised in
// either case.
void CheckBadges() {
    if (CollectionTab::CheckButtonReddot) CollectionTab::CheckButtonReddot();
    HomeMenuEvents::CheckButtonReddot.Invoke();
}

}  // namespace

namespace CollectionClaims {

bool ClaimItem(const std::string& itemId) {
    CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    if (!sets || sets->ItemMatchStatus(itemId) != CollectionItemMatchStatus::Enough) return false;
    // The rewards are copied before the progress is changed, so the payout does not depend on the
    // state after the claim.
    const std::vector<RewardData> rewards = sets->CollectionItemMatchReward(itemId);
    // Recorded before the payout, so a repeated call made while the rewards are being shown fails
    // the status check above.
    sets->ModifyCollectionProgress(itemId, 0, true);
    CheckBadges();
    EventPopupSupport::GrantAndShow(rewards, SOURCE);
    return true;
}

bool ClaimChest(const std::string& setId) {
    CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    UserData* user = UserData::I();
    const CollectionItemSetData* set = sets ? sets->Config().GetItemSetData(setId) : nullptr;
    // A found set implies a live manager, so sets can be used in the last test. An unknown set id
    // ends here with nothing recorded.
    if (!set || !user || !sets->IsCollectionChestClaimable(setId)) return false;
    user->AddToClaimedCollectionList(setId);
    EventPopupSupport::GrantAndShow(set->rewards, SOURCE);
    return true;
}

}  // namespace CollectionClaims
