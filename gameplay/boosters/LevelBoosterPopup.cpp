/*
 * Runs the level-start sequence as one coroutine: it hides the icons and sparkles, goes through
 * the chosen boosters in order and closes the popup once both completion flags are true. A fly-in
 * clears its flag, and the delayed call made at landing sets it again, so the coroutine waits for
 * flight and sparkle together.
 */
#include "gameplay/boosters/LevelBoosterPopup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"
#include "gameplay/boosters/BoosterManager.h"

void LevelBoosterPopup::OnOpen() {
    StartCoroutine(Init(this));
}

void LevelBoosterPopup::OnClose() {
    engine::Tweens::Kill(this);
}

engine::Task<void> LevelBoosterPopup::Init(LevelBoosterPopup* self) {
    for (engine::Image* image : {self->_imgStar, self->_imgClock}) {
        if (image) image->gameObject()->SetActive(false);
    }
    for (engine::GameObject* particle : {self->_goParticleStar, self->_goParticleClock}) {
        if (particle) particle->SetActive(false);
    }
    // Both flags start true, so a booster that was not chosen does not hold up the wait below.
    self->_isTweenStarComplete = true;
    self->_isTweenClockComplete = true;
    BoosterManager* manager = BoosterManager::I();
    // The loop runs over a copy, so it does not depend on the manager's list while boosters
    // activate. Without a manager the copy is empty, so the null pointer is not used in the
    // switch.
    const std::vector<BoosterType> chosen = manager ? manager->LevelStartBooster : std::vector<BoosterType>{};
    for (BoosterType type : chosen) {
        switch (type) {
            case BoosterType::StarAdder:
            case BoosterType::ExtraTime:
                self->PlayFlyIn(type);
                break;
            case BoosterType::Reveal:
            case BoosterType::Key:
            case BoosterType::BoxAdder:
                manager->ActiveBooster(type, false);
                break;
            default:
                break;
        }
    }
    // The two fly-ins overlap: star and clock together take about 0.75 + 0.5 = 1.25 s, not 2.5 s.
    co_await engine::WaitUntil([self] { return self->_isTweenStarComplete && self->_isTweenClockComplete; });
    self->CloseSelf();
}

void LevelBoosterPopup::PlayFlyIn(BoosterType type) {
    const bool star = type == BoosterType::StarAdder;
    engine::Image* image = star ? _imgStar : _imgClock;
    engine::Transform* target = star ? _tfStar : _tfClock;
    engine::GameObject* particle = star ? _goParticleStar : _goParticleClock;
    // Refers to the member flag itself, so the callbacks that capture it still write the member
    // after this method has returned.
    bool& done = star ? _isTweenStarComplete : _isTweenClockComplete;
    done = false;
    auto land = [this, type, image, particle, &done, star] {
        if (image) image->gameObject()->SetActive(false);
        if (BoosterManager* manager = BoosterManager::I()) manager->ActiveBooster(type, false);
        if (particle) particle->SetActive(true);
        molvane::MonoBehaviorExtension::InvokeDelay(this, star ? STAR_PARTICLE_TIME : CLOCK_PARTICLE_TIME,
                                                    [&done] { done = true; });
    };
    // With no icon or no target there is no flight, but the booster still acts and the sparkle
    // delay still sets the flag.
    if (!image || !target) {
        land();
        return;
    }
    engine::Transform* flying = image->transform();
    image->gameObject()->SetActive(true);
    flying->SetLocalPosition({0, 0, 0});
    // The end point is read once, here. The popup is the tween's target so that OnClose can kill
    // the flight by it.
    engine::Tweens::To<engine::Vector3>([flying] { return flying->position(); },
                                        [flying](engine::Vector3 p) { flying->SetPosition(p); },
                                        target->position(), FLY_TIME)
        .SetEase(engine::Ease::Flash)
        .SetTarget(this)
        .OnComplete(land);
}
