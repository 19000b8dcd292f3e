#pragma once

namespace engine {
class Transform;
}

// What the idle hints act on: board items are outlined and shaken, booster buttons shaken and given
// their outline.
class IOutlinable {
public:
    virtual ~IOutlinable() = default;
    virtual void ShowOutline(bool show) = 0;
};

class IShakeTransform {
public:
    virtual ~IShakeTransform() = default;
    // The transform to shake; null when there is none.
    virtual engine::Transform* TargetShake() = 0;
};

class IOutlineVisible {
public:
    virtual ~IOutlineVisible() = default;
    virtual void SetOutlineVisible(bool visible) = 0;
};
