#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The short step of a won level's sequence that drops the level's coins into the piggy bank: four
// coins fly into the piggy, each raising the counter by a quarter, then it closes by itself.
class PiggyBankWinPopup : public BasePopup {
public:
    engine::Ref<engine::RectTransform> posCoinSpawn;
    engine::Ref<engine::RectTransform> posCoinEnd;
    std::vector<engine::Ref<engine::Image>> coins;
    engine::Ref<engine::RectTransform> piggy;
    engine::Ref<engine::Text> piggyBankProgressText;

    float _oldUserCoin = 0;
    float delta = 0;
    int totalCoin = 0;

    static constexpr int kCoins = 4;
    static constexpr float kCoinGap = 0.2f;
    static constexpr float kCoinSeconds = 0.5f;
    static constexpr float kArrival = 0.3f;
    static constexpr float kCloseDelay = 0.7f;

    void OnOpen() override;
    // The counter's text: the whole coins of the amount over the maximum.
    static std::string CounterText(float amount, int total);

private:
    static engine::Routine MoveCoinsSequentially(engine::Ref<PiggyBankWinPopup> self);
    void ShowCounter();
};
