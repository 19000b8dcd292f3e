#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class Graphic;
class RectTransform;
class Application;

// One graphic as a canvas draws it: with the alpha, input flags and clip inherited from the groups
// and masks above it.
struct CanvasGraphic {
    const Graphic* graphic = nullptr;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// A screen-space overlay canvas: the graphics below it are drawn in hierarchy order (parent before
// children, siblings in order) into the frame's draw list, in screen pixels. A root canvas (no
// canvas above it) fills the screen, scaled by its CanvasScaler, and lays out its tree once per
// frame after the routines. A nested canvas draws inside its parent's order, unless it overrides
// sorting: then it draws by its own sortingOrder among the root canvases. All canvases draw above
// the world sprites. A root canvas lays its tree out only in frames where something a layout reads
// changed (see LayoutRevision), and once more after a layout that itself changed something.
class Canvas : public Cloneable<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // The first enabled canvas on `object`, or null.
    static Canvas* EnabledOn(const GameObject* object);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The root canvas's scale from reference units to screen pixels.
    float scaleFactor() const;
    // True when this canvas draws on its own (a root, or a nested canvas that overrides sorting).
    bool DrawsSeparately() const { return isRootCanvas() || overrideSorting_; }
    // The order among separately drawn canvases (sorting order, then the order they were enabled).
    int drawOrder() const;

    // Fits a root canvas to the screen through its scaler.
    void ApplyScreen();
    // A root canvas's per-frame work: fit to the screen, then lay out the tree when it may have
    // changed.
    void UpdateCanvas();
    // Lays out every root canvas now, changed or not.
    static void ForceUpdateCanvases();

    // The graphics this canvas draws, bottom first (nested overriding canvases left out).
    void CollectGraphics(std::vector<CanvasGraphic>& out) const;
    // Every enabled canvas that draws on its own, bottom first.
    static std::vector<const Canvas*> CanvasesInDrawOrder();

    // The canvas's draw source (registered while the canvas is enabled).
    class Source : public DrawSource {
    public:
        explicit Source(const Canvas* c) : canvas_(c) {}
        int SortOrder() const override;
        void Emit(DrawList& out) const override;

    private:
        const Canvas* canvas_;
        mutable std::vector<CanvasGraphic> items_;  // kept between frames
    };

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Source source_{this};
    int hookId_ = 0;
    Application* hookApp_ = nullptr;
    unsigned long enableSerial_ = 0;
    // The layout revision this canvas last laid its tree out at (0: never).
    std::uint64_t laidOutAt_ = 0;
};

}  // namespace engine
