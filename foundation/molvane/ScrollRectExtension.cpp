/*
 * Works out the normalised scroll position that centres a child or a content point in the
 * viewport. The child overload turns the child's centre into a point measured from the content's
 * lower-left corner and passes it to the point overload, which does the arithmetic. Neither moves
 * the scroll view; the caller applies the result.
 */
#include "foundation/molvane/ScrollRectExtension.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace molvane {

using engine::RectTransform;
using engine::Vector2;

Vector2 ScrollRectExtension::CalculateFocusedScrollPosition(const engine::ScrollRect* scrollView,
                                                            Vector2 focusPoint) {
    if (!scrollView) return {};
    Vector2 result = scrollView->normalizedPosition();
    const RectTransform* content = scrollView->content();
    const RectTransform* viewport = content ? content->parentRectTransform() : nullptr;
    if (!content || !viewport) {
        engine::Log::Error("[ScrollRectExtension] The scroll view's content has no rectangle parent");
        return result;
    }
    Vector2 contentSize = content->rect().size();
    engine::Vector3 scale = content->localScale();
    Vector2 viewSize = viewport->rect().size();
    // Works in scaled units, where content minus viewport is the distance that can be scrolled.
    // For content 1000 wide at scale 1 and a viewport of 400, focus 500 gives (500 - 200) / 600 =
    // 0.5, while focus 100 gives a negative value that clamps to 0. The size test also keeps the
    // divisor above zero.
    if (scrollView->horizontal() && contentSize.x * scale.x > viewSize.x) {
        result.x =
            std::clamp((focusPoint.x * scale.x - viewSize.x * 0.5f) / (contentSize.x * scale.x - viewSize.x),
                       0.0f, 1.0f);
    }
    if (contentSize.y * scale.y > viewSize.y && scrollView->vertical()) {
        result.y =
            std::clamp((focusPoint.y * scale.y - viewSize.y * 0.5f) / (contentSize.y * scale.y - viewSize.y),
                       0.0f, 1.0f);
    }
    return result;
}

Vector2 ScrollRectExtension::CalculateFocusedScrollPosition(const engine::ScrollRect* scrollView,
                                                            const RectTransform* child) {
    if (!scrollView) return {};
    const RectTransform* content = scrollView->content();
    if (!child || !content) return scrollView->normalizedPosition();
    engine::Rect r = child->rect();
    engine::Vector3 centre{r.x + r.width / 2, r.y + r.height / 2, 0};
    engine::Vector3 inContent = content->InverseTransformPoint(child->TransformPoint(centre));
    Vector2 size = content->rect().size();
    Vector2 pivot = content->pivot();
    // Local coordinates start at the pivot, so this moves the origin to the lower-left corner:
    // with width 1000 and pivot 0.5, x = -100 becomes 400.
    Vector2 point{inContent.x + size.x * pivot.x, inContent.y + size.y * pivot.y};
    return CalculateFocusedScrollPosition(scrollView, point);
}

}  // namespace molvane
