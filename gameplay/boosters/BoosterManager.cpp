#include "gameplay/boosters/BoosterManager.h"

#include <algorithm>

#include "gameplay/profile/UserData.h"

void BoosterManager::SelectLevelBooster(BoosterType booster) {
    LevelStartBooster.push_back(booster);
    OnSelectLevelBooster.Invoke(booster, true);
}

void BoosterManager::DeselectLevelBooster(BoosterType booster) {
    auto it = std::find(LevelStartBooster.begin(), LevelStartBooster.end(), booster);
    if (it != LevelStartBooster.end()) LevelStartBooster.erase(it);
    if (booster == BoosterType::StarAdder) _isUsingStarAdder = false;
    OnSelectLevelBooster.Invoke(booster, false);
}

bool BoosterManager::IsLevelStartBoosterSelected(BoosterType type) const {
    return std::find(LevelStartBooster.begin(), LevelStartBooster.end(), type) != LevelStartBooster.end();
}

void BoosterManager::DecreaseLevelBooster() {
    UserData* user = UserData::I();
    if (!user) return;
    const std::vector<BoosterType> chosen = LevelStartBooster;
    for (BoosterType booster : chosen) {
        user->ModifyBoosterTypeAmount(booster, -1);
        if (user->GetBoosterTypeAmount(booster) <= 0) DeselectLevelBooster(booster);
    }
}
