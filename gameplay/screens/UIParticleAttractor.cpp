/*
 * Moves a burst of UI images outward from the emitter and then into the target, driven by one
 * shared clock. Burst creates the images and fixes an arrival time for each, Update places them
 * and raises the arrival events, and Clear destroys them. Positions are computed from the elapsed
 * time and not accumulated, so the frame rate does not change the path.
 */
#include "gameplay/screens/UIParticleAttractor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void UIParticleAttractor::Burst(int count) {
    Clear();
    _time = 0;
    _arrived = 0;
    const engine::Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* rt = ViewBuilder::Rect("Particle", transform(), {0.5f, 0.5f}, particleSize);
        engine::Image* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(texture);
        image->SetRaycastTarget(false);
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        const float radius = spreadRadius * engine::Random::Range(0.35f, 1.0f);
        Particle p;
        p.rect = engine::Ref<engine::RectTransform>(rt);
        p.start = origin;
        p.spread = {origin.x + std::cos(angle) * radius, origin.y + std::sin(angle) * radius, origin.z};
        // Arrivals are evenly spaced: with the default times and a count of 5, i = 1 gives a share
        // of 0.25 and arrives at 0.7 + 0.5 * 0.25 = 0.825 s. A single particle takes share 1,
        // which avoids dividing by zero.
        const float share = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        p.arrival = firstArrival + (lastArrival - firstArrival) * share;
        rt->SetPosition(origin);
        rt->SetLocalScale({0.3f, 0.3f, 1});
        _particles.push_back(p);
    }
}

void UIParticleAttractor::Update() {
    if (_particles.empty()) return;
    _time += engine::Time::deltaTime();
    for (Particle& p : _particles) {
        if (p.arrived) continue;
        engine::RectTransform* rt = p.rect.get();
        if (_time >= p.arrival) {
            p.arrived = true;
            ++_arrived;
            if (rt) rt->gameObject()->SetActive(false);
            // A listener may disable this object, which clears the list and leaves `p` dangling,
            // so `p` is not touched after this call.
            onParticleArrived.Invoke();
            if (_particles.empty()) return;  // a listener ended the burst
            continue;
        }
        if (!rt) continue;
        if (_time < spreadSeconds) {
            const float t = _time / spreadSeconds;
            const float eased = 1 - (1 - t) * (1 - t);
            rt->SetPosition(Lerp(p.start, p.spread, eased));
            const float s = 0.3f + 0.7f * eased;
            rt->SetLocalScale({s, s, 1});
        } else {
            // The divisor is above zero, since here spreadSeconds <= _time < p.arrival. Squaring t
            // makes the pull accelerate: at t = 0.5 only a quarter of the way is done.
            const float t = (_time - spreadSeconds) / (p.arrival - spreadSeconds);
            rt->SetPosition(Lerp(p.spread, target, t * t));
            const float s = 1 - 0.3f * t;
            rt->SetLocalScale({s, s, 1});
        }
    }
    if (_arrived == static_cast<int>(_particles.size())) {
        // Cleared before the event, so that a listener finds IsPlaying false and can start a new
        // burst that is not wiped afterwards.
        Clear();
        onLastParticleArrived.Invoke();
    }
}

void UIParticleAttractor::OnDisable() {
    Clear();
}

void UIParticleAttractor::Clear() {
    for (Particle& p : _particles)
        if (engine::RectTransform* rt = p.rect.get()) engine::Destroy(rt->gameObject());
    _particles.clear();
}
