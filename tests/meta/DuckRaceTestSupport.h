#pragma once

#include "meta/events/DuckRaceModel.h"

namespace duckracetest {

// Always the first candidate, and rolls of 0.999, which only a bot with a sure rate scores.
class FirstPickDice : public DuckRaceDice {
public:
    int Pick(int) override { return 0; }
    float Roll() override { return 0.999f; }
};

}  // namespace duckracetest
