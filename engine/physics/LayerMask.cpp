#include "engine/physics/LayerMask.h"

namespace engine {

namespace {
const char* const kNames[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
                                "Item",    "Grid"};
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (kNames[i] && name == kNames[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32 || !kNames[layer]) return {};
    return kNames[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= (1u << layer);
    }
    return static_cast<int32_t>(mask);
}

}  // namespace engine
