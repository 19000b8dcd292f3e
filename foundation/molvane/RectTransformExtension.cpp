/*
 * Resets position and scale first, then stretches the anchors and clears the offsets; a null
 * rectangle is ignored.
 */
#include "foundation/molvane/RectTransformExtension.h"

#include "engine/ui/RectTransform.h"

namespace molvane {

void RectTransformExtension::StretchFullParent(engine::RectTransform* rt) {
    if (!rt) return;
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalScale({1, 1, 1});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

}  // namespace molvane
