#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"
#include "engine/render/DrawList.h"

namespace engine {

// An orthographic camera looking along +z at the world sprites. orthographicSize is half the visible
// height in world units (10 by default, as the screen adapter gives at 16:9); the width follows the
// screen's aspect. Screen points are pixels with the origin at the bottom left; their z is the
// distance in front of the camera. The enabled camera tagged "MainCamera" (else the first enabled
// one) is Camera::main(); it draws the world sprites below every UI canvas.
class Camera : public Cloneable<Camera> {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 0 ? s : 0.01f; }
    bool orthographic() const { return true; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // width / height of the screen.
    float aspect() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A ray from the near plane through a screen point, along the view direction (+z).
    Ray ScreenPointToRay(Vector3 screen) const;

    // What this camera sees, in screen pixels: its background, then the world sprites in draw order.
    void Render(DrawList& out) const;

    // The draw order of the world pass: below every canvas.
    static constexpr int kWorldSortOrder = -1000000;

    class Pass : public DrawSource {
    public:
        explicit Pass(const Camera* c) : camera_(c) {}
        int SortOrder() const override { return kWorldSortOrder; }
        void Emit(DrawList& out) const override;

    private:
        const Camera* camera_;
    };

private:
    float orthographicSize_ = 10;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_{0.19f, 0.3f, 0.47f, 1};
    Pass pass_{this};
};

}  // namespace engine
