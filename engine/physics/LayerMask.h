#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and masks of them. The engine names layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names its own (SetLayerName) at start-up.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}          // NOLINT: masks are written as plain numbers too
    constexpr operator int32_t() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    static constexpr int32_t kAllLayers = -1;
    // The first layer that the engine leaves to the game.
    static constexpr int kFirstUserLayer = 6;

    // Names a layer of the game (kFirstUserLayer to 31); false, and nothing changes, for the engine's
    // own layers, a layer out of range, or a name that another layer has.
    static bool SetLayerName(int layer, std::string_view name);

    // The layer number of a name, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The name of a layer number, or an empty text.
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names are left out).
    static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
