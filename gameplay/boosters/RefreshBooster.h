#pragma once

#include "gameplay/boosters/IBooster.h"

class BoosterManager;

// Deals every item of the board out again; the match rule then runs on every shelf.
class RefreshBooster : public IBooster {
public:
    explicit RefreshBooster(BoosterManager& manager) : _manager(manager) {}
    BoosterType Type() const override { return BoosterType::Refresh; }
    void Activate(bool isFree) override;

private:
    BoosterManager& _manager;
};
