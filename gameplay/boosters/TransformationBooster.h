#pragma once

#include "gameplay/boosters/IBooster.h"

class BoosterManager;

// Turns up to two sets of three items into the board's chosen item; the shelves animate the swap
// ("useTransformationBooster") and find the matches it made when they are drawn again. Spent also
// when it changes nothing.
class TransformationBooster : public IBooster {
public:
    explicit TransformationBooster(BoosterManager& manager) : _manager(manager) {}
    BoosterType Type() const override { return BoosterType::Transformation; }
    void Activate(bool isFree) override;

private:
    BoosterManager& _manager;
};
