#pragma once

#include "gameplay/boosters/IBooster.h"

class BoosterManager;

// The five boosters chosen before a level. They act when the level starts and are spent at its end
// (BoosterManager::DecreaseLevelBooster), whatever `isFree` says.

// The level's stars count double at the win payout.
class StarAdderBooster : public IBooster {
public:
    explicit StarAdderBooster(BoosterManager& manager) : _manager(manager) {}
    BoosterType Type() const override { return BoosterType::StarAdder; }
    void Activate(bool isFree) override;

private:
    BoosterManager& _manager;
};

// 60 more seconds on the countdown.
class ExtraTimeBooster : public IBooster {
public:
    static constexpr float EXTRA_TIME_ADD = 60;
    explicit ExtraTimeBooster(BoosterManager& manager) : _manager(manager) {}
    BoosterType Type() const override { return BoosterType::ExtraTime; }
    void Activate(bool isFree) override;

private:
    BoosterManager& _manager;
};

// Every Limited shelf shows its next item.
class RevealBooster : public IBooster {
public:
    BoosterType Type() const override { return BoosterType::Reveal; }
    void Activate(bool isFree) override;
};

// One Locked shelf that is still locked opens.
class KeyBooster : public IBooster {
public:
    BoosterType Type() const override { return BoosterType::Key; }
    void Activate(bool isFree) override;
};

// One empty position becomes an empty Normal shelf.
class BoxAdderBooster : public IBooster {
public:
    BoosterType Type() const override { return BoosterType::BoxAdder; }
    void Activate(bool isFree) override;
};
