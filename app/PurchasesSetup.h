#pragma once

#include "gameplay/startup/GameComposition.h"

// Puts real-money purchases into the game: the store wrapper and the purchases facade on the main
// object, over the local store (its catalogue from the authored data, its ledger in the player's
// data folder, its payment question in the window's simulated-purchase dialog). With no data folder
// there is no ledger and every purchase is refused.
class PurchasesSetup {
public:
    static void Install(GameComposition::Objects& objects);
};
