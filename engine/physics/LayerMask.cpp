/*
 * Keeps one table of 32 layer names, indexed by layer number, and turns names into numbers and bit
 * masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}
}  // namespace

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kFirstUserLayer || layer >= 32) return false;
    const int existing = NameToLayer(name);
    // Giving a layer its own name again succeeds. An empty name looks up as -1, so it passes too
    // and clears the entry.
    if (existing >= 0 && existing != layer) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (name == Names()[static_cast<size_t>(i)]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        // "Water" and "UI" give 16 | 32 = 48. The unsigned shift keeps bit 31 well defined.
        if (layer >= 0) mask |= (1u << layer);
    }
    return static_cast<int32_t>(mask);
}

}  // namespace engine
