/*
 * Simulates a burst of particles, each a child object that is moved and tinted by code. Play drops
 * any earlier burst, finds out whether it sits on a canvas, spawns the flash and the sparks and
 * draws them at age 0. Update then ages them by one shared clock until none is left, when
 * endAction settles what becomes of the object. Apply turns age into scale and alpha for both.
 */
#include "gameplay/screens/BurstVFX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/ViewBuilder.h"

BurstVFX::Settings BurstVFX::MatchFlash(bool world) {
    Settings s;
    // Lengths are written in canvas pixels and shrunk a hundredfold for the world: the 260 flash
    // becomes 2.6. Times and counts are not scaled.
    const float unit = world ? 0.01f : 1.0f;
    s.sprite = "UI/Icons/star";
    s.colors = {{1, 0.92f, 0.4f, 1}, {1, 1, 1, 1}, {1, 0.7f, 0.25f, 1}};
    s.count = 14;
    s.speedMin = 250 * unit;
    s.speedMax = 520 * unit;
    s.lifeMin = 0.45f;
    s.lifeMax = 0.7f;
    s.sizeMin = 22 * unit;
    s.sizeMax = 44 * unit;
    s.gravity = 500 * unit;
    s.flashSprite = "Effects/match_sparkle";
    s.flashSize = 260 * unit;
    s.flashSeconds = 0.35f;
    return s;
}

BurstVFX::Settings BurstVFX::Smoke(bool world) {
    Settings s;
    const float unit = world ? 0.01f : 1.0f;
    s.sprite = "Effects/smoke";
    s.colors = {{0.92f, 0.9f, 0.88f, 0.9f}, {0.8f, 0.78f, 0.76f, 0.85f}};
    s.count = 7;
    s.speedMin = 40 * unit;
    s.speedMax = 120 * unit;
    s.lifeMin = 0.6f;
    s.lifeMax = 0.9f;
    s.sizeMin = 70 * unit;
    s.sizeMax = 120 * unit;
    // Above 1, so a puff spreads while it fades: one of 100 pixels ends at 180.
    s.endScale = 1.8f;
    s.gravity = -60 * unit;  // smoke rises
    s.drag = 1.5f;
    return s;
}

BurstVFX::Settings BurstVFX::Firework(engine::Color color) {
    Settings s;
    s.sprite = "UI/Icons/star";
    engine::Color light = engine::Color::Lerp(color, engine::Color::White(), 0.5f);
    // Sparks take the colours in turn, so of 28 sparks 9 are light and 19 have the plain colour.
    s.colors = {color, light, color};
    s.count = 28;
    s.speedMin = 420;
    s.speedMax = 760;
    s.lifeMin = 0.8f;
    s.lifeMax = 1.2f;
    s.sizeMin = 40;
    s.sizeMax = 64;
    s.endScale = 0.2f;
    s.gravity = 420;
    s.drag = 1.8f;
    s.flashSprite = "UI/Icons/star";
    s.flashSize = 160;
    s.flashSeconds = 0.3f;
    return s;
}

void BurstVFX::Play(engine::Vector3 position) {
    transform()->SetPosition(position);
    Play();
}

void BurstVFX::Play() {
    // An earlier burst may have deactivated the object, and Update would not run on it.
    gameObject()->SetActive(true);
    Clear();
    _time = 0;
    // Has to be settled before the first Spawn, which chooses between a UI image and a world
    // sprite by it.
    _world = dynamic_cast<engine::RectTransform*>(transform()) == nullptr;
    const size_t colors = settings.colors.empty() ? 1 : settings.colors.size();
    if (!settings.flashSprite.empty() && settings.flashSize > 0) {
        Particle p;
        // The flash takes the burst's first colour, lightened.
        const engine::Color tint =
            settings.colors.empty()
                ? engine::Color::White()
                : engine::Color::Lerp(settings.colors.front(), engine::Color::White(), 0.4f);
        p.transform = engine::Ref<engine::Transform>(Spawn(settings.flashSprite, settings.flashSize, tint));
        p.life = settings.flashSeconds;
        p.size = settings.flashSize;
        p.color = tint;
        p.flash = true;
        _particles.push_back(p);
    }
    for (int i = 0; i < settings.count; ++i) {
        // Spreads the sparks over a full turn and shifts each by up to 0.8 of a step, so they look
        // random but leave no large gap. With 14 sparks a step is about 25.7 degrees and the shift
        // at most about 20.6.
        const float angle = 6.2831853f * (static_cast<float>(i) + engine::Random::Range(0.0f, 0.8f)) /
                            static_cast<float>(settings.count);
        const float speed = engine::Random::Range(settings.speedMin, settings.speedMax);
        Particle p;
        p.size = engine::Random::Range(settings.sizeMin, settings.sizeMax);
        p.color = settings.colors.empty() ? engine::Color::White()
                                          : settings.colors[static_cast<size_t>(i) % colors];
        p.transform = engine::Ref<engine::Transform>(Spawn(settings.sprite, p.size, p.color));
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.life = engine::Random::Range(settings.lifeMin, settings.lifeMax);
        _particles.push_back(p);
    }
    // Sets the starting look before the first Update; the flash would otherwise appear at full
    // size instead of 0.4 of it.
    for (Particle& p : _particles) Apply(p, 0);
}

engine::Transform* BurstVFX::Spawn(const std::string& sprite, float size, engine::Color color) {
    if (!_world) {
        engine::Image* image =
            ViewBuilder::Picture("Particle", transform(), sprite, {0.5f, 0.5f}, {size, size});
        image->SetColor(color);
        return image->transform();
    }
    engine::GameObject* object = engine::GameObject::Create("Particle", transform());
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::SpriteLoader::Load(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(settings.sortingOrder);
    renderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
    renderer->SetSize({size, size});
    return object->transform();
}

void BurstVFX::Apply(Particle& p, float t) {
    engine::Transform* tr = p.transform.get();
    if (!tr) return;
    // Runs from 0 at birth to 1 at the end of life; a life of zero counts as finished, which
    // avoids the division.
    const float k = p.life > 0 ? t / p.life : 1;
    float scale = 1 + (settings.endScale - 1) * k;
    // The square keeps a spark bright at first: halfway through its life it still has 0.75 of its
    // alpha, while the flash, fading evenly, has 0.5.
    float alpha = 1 - k * k;
    if (p.flash) {
        scale = 0.4f + 0.8f * k;
        alpha = 1 - k;
    }
    tr->SetLocalScale({scale, scale, 1});
    // Starts from the stored colour, since fading the current one would multiply the alpha down
    // again every frame.
    engine::Color c = p.color;
    c.a *= alpha;
    if (auto* image = tr->gameObject()->GetComponent<engine::Image>())
        image->SetColor(c);
    else if (auto* renderer = tr->gameObject()->GetComponent<engine::SpriteRenderer>())
        renderer->SetColor(c);
}

void BurstVFX::Update() {
    if (_particles.empty()) return;
    const float dt = engine::Time::deltaTime();
    _time += dt;
    bool alive = false;
    for (Particle& p : _particles) {
        engine::Transform* tr = p.transform.get();
        // Finished particles stay in the list with an empty Ref and are passed over, so nothing is
        // erased during the loop.
        if (!tr) continue;
        if (_time >= p.life) {
            engine::Destroy(tr->gameObject());
            p.transform = {};
            continue;
        }
        alive = true;
        if (!p.flash) {
            // With drag 2.5 a frame of 0.02 seconds keeps 0.95 of the speed. The lower bound stops
            // a frame longer than 0.4 seconds from turning the spark round.
            const float keep = std::max(0.0f, 1 - settings.drag * dt);
            p.velocity = {p.velocity.x * keep, p.velocity.y * keep - settings.gravity * dt, 0};
            engine::Vector3 pos = tr->localPosition();
            tr->SetLocalPosition({pos.x + p.velocity.x * dt, pos.y + p.velocity.y * dt, pos.z});
        }
        Apply(p, _time);
    }
    if (alive) return;
    // Emptied before the end action, so IsPlaying is already false and the Clear in OnDisable
    // finds nothing left to destroy.
    _particles.clear();
    if (endAction == EndAction::Destroy)
        engine::Destroy(gameObject());
    else if (endAction == EndAction::Deactivate)
        gameObject()->SetActive(false);
}

// Disabling in mid-burst removes the particles; enabling the object again shows nothing until Play
// is called.
void BurstVFX::OnDisable() {
    Clear();
}

void BurstVFX::Clear() {
    for (Particle& p : _particles)
        if (engine::Transform* tr = p.transform.get()) engine::Destroy(tr->gameObject());
    _particles.clear();
}
