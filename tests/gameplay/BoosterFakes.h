/*
 * Holds the stock, stage, coins and countdown state in plain public fields, which tests set
 * beforehand and read back after the boosters have used the interfaces.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/boosters/IBoosterProfile.h"
#include "gameplay/boosters/ILevelCountdown.h"

// Stand-ins for the player profile and the countdown, for tests of the boosters.
namespace boardtest {

class FakeBoosterProfile : public IBoosterProfile {
public:
    int GetBoosterTypeAmount(BoosterType type) const override {
        // Looks up without inserting, so a mere question leaves the map empty and tests can use
        // amounts.empty() to show that nothing changed.
        auto it = amounts.find(type);
        return it == amounts.end() ? 0 : it->second;
    }
    // A negative amount spends. There is no lower limit, so overspending shows as a negative
    // stock.
    void ModifyBoosterTypeAmount(BoosterType type, int amount) override { amounts[type] += amount; }
    int Stage() const override { return stage; }
    int Coin() const override { return coins; }
    bool SpendCoin(int amount, const std::string& reason) override {
        // Having exactly the price is enough. A refusal changes neither coins nor list.
        if (amount > coins) return false;
        coins -= amount;
        spent.push_back(reason);
        return true;
    }

    std::map<BoosterType, int> amounts;
    int stage = 50;
    int coins = 0;
    std::vector<std::string> spent;
};

class FakeCountdown : public ILevelCountdown {
public:
    void AddTime(float seconds) override { added += seconds; }
    bool IsPaused() const override { return paused; }
    void SetPaused(bool value) override { paused = value; }

    float added = 0;
    bool paused = false;
};

}  // namespace boardtest
