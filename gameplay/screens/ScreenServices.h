#pragma once

#include <string>

#include "gameplay/screens/RewardPopupItem.h"

// What the screens read and ask of the player's profile and the level flow. The game installs the
// one that speaks to its managers; tests install fakes. With none installed the screens see an
// empty profile and their requests do nothing.
class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    // The player's coins.
    virtual int UserCoin() const { return 0; }
    // Grants one reward to the profile (the reward popup's grant-on-arrival, which nothing turns on).
    virtual void AddItem(const RewardPopupItem& reward, const std::string& where) {
        (void)reward;
        (void)where;
    }

    // The installed services (a do-nothing one when none is installed).
    static ScreenServices& Get();
    // Installs `services` (not owned; null uninstalls).
    static void Install(ScreenServices* services);
};
