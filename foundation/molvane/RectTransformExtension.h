#pragma once

namespace engine {
class RectTransform;
}

namespace molvane {

class RectTransformExtension {
public:
    // Local position (0, 0, 0), scale (1, 1, 1), anchors (0, 0) to (1, 1) and both offsets (0, 0):
    // the rectangle fills its parent exactly.
    static void StretchFullParent(engine::RectTransform* rectTransform);
};

}  // namespace molvane
