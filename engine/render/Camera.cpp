/*
 * Converts between screen pixels and world units for an orthographic view and emits the world's
 * draw pass. Cameras join a shared list and the draw registry when enabled, and leave both when
 * disabled or destroyed. Each enabled camera registers a pass, but a pass draws only while its
 * camera is the one main() returns.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::Camera() = default;
// pass_ is left out on purpose: its default initialiser ties it to the new camera, while a copied
// one would still point at the source.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      background_(other.background_) {}

// Repeats the removal of OnDisable, so that neither list keeps a pointer to a destroyed camera.
Camera::~Camera() {
    DrawRegistry::Remove(&pass_);
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    // Only the main camera draws the world, so a second camera does not draw it twice.
    DrawRegistry::Add(&pass_);
}

void Camera::OnDisable() {
    DrawRegistry::Remove(&pass_);
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // The list is in order of enabling, so the fallback is the camera enabled earliest among the
    // active ones.
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float Camera::UnitsPerPixel() const {
    int h = Screen::height();
    return h > 0 ? 2 * orthographicSize_ / static_cast<float>(h) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    float upp = UnitsPerPixel();
    // On a 1920 by 1080 screen with size 10, a pixel is 20 / 1080 units, so the right edge lies
    // 960 * 20 / 1080, about 17.8 units, from the camera.
    return {cam.x + (screen.x - static_cast<float>(Screen::width()) / 2) * upp,
            cam.y + (screen.y - static_cast<float>(Screen::height()) / 2) * upp, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    float upp = UnitsPerPixel();
    // Without a screen height there is no scale to divide by.
    if (upp <= 0) return {};
    return {(world.x - cam.x) / upp + static_cast<float>(Screen::width()) / 2,
            (world.y - cam.y) / upp + static_cast<float>(Screen::height()) / 2, world.z - cam.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // Passing near_ as the depth starts the ray on the near plane: a camera at z = -10 with near
    // 0.3 gives z = -9.7, and hit distances count from there.
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    return Ray{origin, {0, 0, 1}};
}

void Camera::Render(DrawList& out) const {
    // The camera clears the screen to its background colour before the world is drawn.
    DrawCommand clear = out.Recycled(DrawCommand::Kind::Sprite);
    clear.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    clear.color = backgroundColor();
    clear.owner.SetName("Camera/Background");
    out.Add(std::move(clear));
    static thread_local std::vector<const SpriteRenderer*> renderers;
    SpriteRenderer::InDrawOrder(renderers);
    for (const SpriteRenderer* r : renderers) r->EmitTo(out, *this);
}

void Camera::Pass::Emit(DrawList& out) const {
    // Asked at each draw, so a change of main camera needs no new registration.
    if (Camera::main() == camera_) camera_->Render(out);
}

}  // namespace engine
