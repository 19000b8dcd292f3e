#pragma once

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace molvane {

class RendererExtension {
public:
    // True when the renderer's world bounds lie at least partly inside the camera's view: its
    // orthographic box, the screen's rectangle in the world between the near and the far plane.
    // A missing renderer or camera sees nothing.
    static bool IsVisibleFromCamera(const engine::SpriteRenderer* renderer, const engine::Camera* camera);
};

}  // namespace molvane
