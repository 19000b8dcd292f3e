/*
 * Fits root canvases to the screen, lays out their trees and turns the objects below each canvas
 * into draw list entries. An enabled canvas is in the shared list and the draw registry and, when
 * an application is running, has a per-frame hook; OnDisable undoes these. The hook leads to
 * UpdateCanvas, while drawing goes from Source::Emit through CollectGraphics to the recursive
 * Collect. Whether a canvas is a root is worked out from its parents at each call, so it follows
 * changes in the hierarchy.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutRevision.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned long& NextSerial() {
    static unsigned long serial = 0;
    return serial;
}
// Rects that do not overlap give an empty rect instead of a negative size: x ranges 0 to 10 and 20
// to 30 give x0 = 20 and x1 = 10, and x1 is then raised to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

Canvas::Canvas() = default;
// Copies only the sorting settings. The copy's source points at the copy itself, and its hook,
// serial and layout mark start fresh.
Canvas::Canvas(const Canvas& other)
    : Cloneable<Canvas>(other),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_) {}

Canvas::~Canvas() {
    DrawRegistry::Remove(&source_);
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::Awake() {
    if (!TypeCast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // A canvas enabled later gets a higher serial and so draws above others of equal sorting
    // order; enabling it again moves it to the top of them.
    enableSerial_ = ++NextSerial();
    laidOutAt_ = 0;
    Enabled().push_back(this);
    DrawRegistry::Add(&source_);
    if (Application* app = Application::Current()) {
        hookApp_ = app;
        hookId_ = app->AddSystem([this] {
            // Checked every frame, not once at registration, because a canvas can become nested or
            // a root while it stays enabled.
            if (isRootCanvas()) UpdateCanvas();
        });
    }
    if (isRootCanvas()) ApplyScreen();
}

void Canvas::OnDisable() {
    DrawRegistry::Remove(&source_);
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The hook belongs to the application that was current in OnEnable. If that one is no longer
    // current, the stored pointer is dropped without being used.
    if (hookApp_ && hookApp_ == Application::Current()) hookApp_->RemoveHook(hookId_);
    hookApp_ = nullptr;
    hookId_ = 0;
}

Canvas* Canvas::EnabledOn(const GameObject* object) {
    Canvas* found = nullptr;
    object->ForEachComponent<Canvas>([&](Canvas* c) {
        if (!found && c->enabled()) found = c;
    });
    return found;
}

// The search begins at the parent, so a second canvas on the same object does not make this one
// nested.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (EnabledOn(g)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent()) {
        // The last enabled canvas of the topmost object that has one.
        g->ForEachComponent<Canvas>([&](Canvas* c) {
            if (c->enabled()) root = c;
        });
    }
    return const_cast<Canvas*>(root);
}

// A nested canvas gets its root's factor; without an enabled scaler on the root the factor is 1.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (auto* s = root->GetComponent<CanvasScaler>())
        if (s->enabled()) return s->ComputeScaleFactor({float(Screen::width()), float(Screen::height())});
    return 1;
}

int Canvas::drawOrder() const {
    return sortingOrder_;
}

void Canvas::ApplyScreen() {
    auto* rt = TypeCast<RectTransform*>(transform());
    if (!rt || !isRootCanvas()) return;
    float w = float(Screen::width()), h = float(Screen::height());
    float s = scaleFactor();
    // The size below is divided by s, so zero must not get through.
    if (s <= 0) s = 1;
    // This runs every frame, so each property is written only when it differs; a needless write
    // could count as a layout change.
    if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (rt->anchorMin() != Vector2{0, 0} || rt->anchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // On a 1920 by 1080 screen with s = 1.5 the size is 1280 by 720 units, which the scale brings
    // back to full screen around a centre at (960, 540).
    if (rt->sizeDelta() != Vector2{w / s, h / s}) rt->SetSizeDelta({w / s, h / s});
    if (rt->localPosition() != Vector3{w / 2, h / 2, 0}) rt->SetLocalPosition({w / 2, h / 2, 0});
    if (rt->localRotation() != Quaternion::Identity()) rt->SetLocalRotation(Quaternion::Identity());
}

void Canvas::UpdateCanvas() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    // Comes before the revision is read, so a change made by the fit is laid out in this same
    // call.
    ApplyScreen();
    // Taken before the layout: a layout that changes something runs once more next frame, until it
    // settles.
    const std::uint64_t revision = LayoutRevision::Current();
    if (revision == laidOutAt_) return;
    laidOutAt_ = revision;
    if (auto* rt = TypeCast<RectTransform*>(transform())) LayoutRebuilder::Rebuild(rt);
}

void Canvas::ForceUpdateCanvases() {
    // Loops over a copy, because a layout that enables or disables a canvas would change the
    // shared list during the loop.
    auto list = Enabled();
    for (Canvas* c : list) {
        c->laidOutAt_ = 0;
        c->UpdateCanvas();
    }
}

namespace {
// Adds an object's own graphics before its children's, so parents draw underneath. The group state
// and clip are passed by value, so what one branch changes does not reach its siblings.
void Collect(const Canvas* self, const GameObject* g, CanvasGroup::Effective state, bool clipped, Rect clip,
             std::vector<CanvasGraphic>& out) {
    if (!g->activeSelf() || g->IsPendingDestroy()) return;
    // The canvas's own object is exempt, or an overriding nested canvas would skip its whole tree.
    if (g != self->gameObject()) {
        bool drawsOnItsOwn = false;
        g->ForEachComponent<Canvas>(
            [&](const Canvas* c) { drawsOnItsOwn |= c->enabled() && c->overrideSorting(); });
        // The nested canvas's own source emits this subtree; going on would draw it twice.
        if (drawsOnItsOwn) return;
    }
    state = CanvasGroup::Apply(g, state);
    // Masks are read before the graphics, so a mask also clips graphics on its own object. Nested
    // masks narrow the clip to their common area.
    g->ForEachComponent<RectMask2D>([&](const RectMask2D* m) {
        if (!m->enabled()) return;
        if (auto* rt = TypeCast<const RectTransform*>(g->transform())) {
            Rect r = rt->WorldRect();
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
        }
    });
    for (const auto& comp : g->Components()) {
        auto* graphic = TypeCast<const Graphic*>(comp.get());
        if (!graphic || !graphic->enabled() || !graphic->IsAlive() || graphic->IsPendingDestroy()) continue;
        out.push_back({graphic, state.alpha, state.interactable, state.blocksRaycasts, clipped, clip});
    }
    for (const auto& child : g->Children()) Collect(self, child.get(), state, clipped, clip, out);
}
}  // namespace

void Canvas::CollectGraphics(std::vector<CanvasGraphic>& out) const {
    const GameObject* g = gameObject();
    // Collect looks only at activeSelf on the way down, so inactive parents above the canvas have
    // to be ruled out here.
    if (!g || !g->activeInHierarchy()) return;
    // Groups above a nested canvas still apply to it.
    CanvasGroup::Effective inherited = CanvasGroup::Resolve(g->parent());
    // The clip starts unset: unlike groups, masks above a nested overriding canvas do not apply to
    // it.
    Collect(this, g, inherited, false, {}, out);
}

std::vector<const Canvas*> Canvas::CanvasesInDrawOrder() {
    std::vector<const Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->DrawsSeparately()) out.push_back(c);
    // Canvases with order 0 and serial 3, order 0 and serial 1, and order 5 come out as serial 1,
    // serial 3, then order 5.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->drawOrder() != b->drawOrder()) return a->drawOrder() < b->drawOrder();
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

int Canvas::Source::SortOrder() const {
    return canvas_->drawOrder();
}

void Canvas::Source::Emit(DrawList& out) const {
    // Nested canvases are registered too, but their graphics are already emitted by the canvas
    // above unless they override sorting.
    if (!canvas_->isActiveAndEnabled() || !canvas_->DrawsSeparately()) return;
    items_.clear();
    canvas_->CollectGraphics(items_);
    for (const CanvasGraphic& item : items_) item.graphic->EmitTo(out, item);
}

}  // namespace engine
