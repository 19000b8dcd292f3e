#pragma once

#include <cstdint>

namespace engine {

// A counter that moves whenever something a laid-out tree of rectangles reads may have changed: the
// hierarchy, what is active, enabled or destroyed, which components an object has, a rectangle's
// anchors, pivot or size, and the properties of texts, images and the layout components. Root
// canvases lay their tree out again only when it moved since their last layout. Positions,
// rotations and scales do not move it: no layout reads them.
class LayoutRevision {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }
    // Sets a layout input, moving the counter when the value changes.
    template <class T, class V>
    static void Set(T& field, V&& value) {
        if (field == value) return;
        field = static_cast<V&&>(value);
        Bump();
    }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace engine
