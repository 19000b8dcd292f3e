/*
 * Each setter replaces one component of a corner offset and writes the other back as read.
 */
#include "gameplay/core/RectTransformExtension.h"

#include "engine/ui/RectTransform.h"

void RectTransformExtension::SetLeft(engine::RectTransform* rt, float left) {
    if (rt) rt->SetOffsetMin({left, rt->offsetMin().y});
}

// The upper-right offset counts outward, so a right of 20 is stored as -20.
void RectTransformExtension::SetRight(engine::RectTransform* rt, float right) {
    if (rt) rt->SetOffsetMax({-right, rt->offsetMax().y});
}

void RectTransformExtension::SetTop(engine::RectTransform* rt, float top) {
    if (rt) rt->SetOffsetMax({rt->offsetMax().x, -top});
}

void RectTransformExtension::SetBottom(engine::RectTransform* rt, float bottom) {
    if (rt) rt->SetOffsetMin({rt->offsetMin().x, bottom});
}
