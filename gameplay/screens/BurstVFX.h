#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

// A one-shot burst of picture particles: they fly out from the effect's position, slow down, fall a
// little, shrink or grow and fade; an optional flash picture swells and fades at the centre. On a
// canvas the particles are UI images (sizes in canvas pixels); elsewhere they are world sprites
// (sizes in world units). Runs on game time; when the last particle is gone the object is
// deactivated, destroyed, or left as it is, by `endAction`.
class BurstVFX : public engine::Component {
public:
    struct Settings {
        std::string sprite = "UI/Icons/star";
        std::vector<engine::Color> colors{engine::Color::White()};
        int count = 12;
        float speedMin = 300, speedMax = 700;  // per second
        float lifeMin = 0.6f, lifeMax = 0.9f;
        float sizeMin = 30, sizeMax = 60;
        float endScale = 0.3f;  // of the start size, at the end of a particle's life
        float gravity = 600;    // per second squared, downwards
        float drag = 2.5f;      // the speed lost per second, as a fraction
        std::string flashSprite;
        float flashSize = 0;
        float flashSeconds = 0.3f;
        int sortingOrder = 50;  // world sprites only
    };

    enum class EndAction { Deactivate, Destroy, Nothing };

    Settings settings;
    EndAction endAction = EndAction::Deactivate;

    // The board's match: a white flash and gold sparks over the slots.
    static Settings MatchFlash(bool world);
    // The grey puff of a shelf that changes.
    static Settings Smoke(bool world);
    // One firework shell bursting in the sky, in the given colour.
    static Settings Firework(engine::Color color);

    // Places the effect at `position` (world) and bursts.
    void Play(engine::Vector3 position);
    void Play();
    void Update() override;
    void OnDisable() override;

    bool IsPlaying() const { return !_particles.empty(); }

private:
    struct Particle {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 velocity;
        float life = 1;
        float size = 1;
        engine::Color color;
        bool flash = false;
    };
    engine::Transform* Spawn(const std::string& sprite, float size, engine::Color color);
    void Clear();
    void Apply(Particle& p, float t);

    std::vector<Particle> _particles;
    float _time = 0;
    bool _world = false;
};
