#pragma once

#include <filesystem>

#include "gameplay/core/GameComposition.h"

// Puts real-money purchases into the game: the store wrapper and the purchases facade on the main
// object, over the local store (its catalogue from the authored data, its ledger in the player's
// data folder, its payment question in the window's simulated-purchase dialog).
class PurchasesSetup {
public:
    // Before the managers wake: adds the two components and registers the purchases record with the
    // save, so the save's load reads it. Nothing without a data folder (no ledger, no save).
    static void Install(GameComposition::Objects& objects, const std::filesystem::path& dataFolder);
    // After the save is loaded: starts the store, which delivers what is still pending.
    static void Start();
};
