/*
 * Shows the gift marker of an ad-break shelf from the board's state and, when a match record
 * carries an offer, hands the hook a callback that ends it.
 */
#include "gameplay/board/GridUnitAds.h"

#include <string>

#include "engine/core/GameObject.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridKindHooks.h"
#include "gameplay/board/GridUnitManager.h"

void GridUnitAds::SetDataView(int index, GridUnitData* data) {
    GridUnitView::SetDataView(index, data);
    if (coinText) coinText->SetText("+" + std::to_string(GameData::GRID_ADS_REWARD));
    if (adsObject) adsObject->SetActive(AdsLeft() > 0);
}

int GridUnitAds::AdsLeft() const {
    const GridUnitState* state = State();
    // A shelf without state counts as having no offer, which hides the marker.
    return state ? state->adsLeft : 0;
}

void GridUnitAds::HandleMatch(const MatchRecord& match) {
    HandleMatchThree();
    if (!match.adsOffer || !GridKindHooks::OfferAdBreak) return;
    // The player may answer after this view is destroyed; the callback then does nothing.
    engine::Ref<GridUnitAds> self(this);
    GridKindHooks::OfferAdBreak([self] {
        if (GridUnitAds* view = self.get()) view->DisableAdsGroup();
    });
}

void GridUnitAds::DisableAdsGroup() {
    GridUnitManager::I()->Board().TakeAdsOffer(BoardIndex());
    if (adsObject) adsObject->SetActive(false);
}
