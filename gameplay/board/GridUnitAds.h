#pragma once

#include "gameplay/board/GridUnitView.h"

class BoardLabel;

// An ad-break shelf: a marker with the coin gift ("+200"). At each of its matches while the offer
// stands, the ad-break notice is offered (GridKindHooks::OfferAdBreak); once the player took it, the
// marker goes and later matches only play the match effect.
class GridUnitAds : public GridUnitView {
public:
    // Set by the template.
    engine::GameObject* adsObject = nullptr;
    BoardLabel* coinText = nullptr;  // may be absent

    void SetDataView(int index, GridUnitData* data) override;
    void HandleMatch(const MatchRecord& match) override;
    // The offer was taken: no more offers, the marker hides.
    void DisableAdsGroup();
    int AdsLeft() const;
};
