#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and masks of them. Named layers: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI", 6 "Item" (the board's item colliders), 7 "Grid" (the
// board's slot colliders).
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}          // NOLINT: masks are written as plain numbers too
    constexpr operator int32_t() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    static constexpr int32_t kAllLayers = -1;
    static constexpr int kItemLayer = 6;
    static constexpr int kGridLayer = 7;

    // The layer number of a name, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The name of a layer number, or an empty text.
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names are left out).
    static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
