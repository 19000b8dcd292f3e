#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

namespace molvane {

// The view layers, drawn in value order (a later layer covers an earlier one). Each layer's
// container object carries the layer's name.
enum class EUILayer : int32_t { Background = 0, Menu = 1, Popup = 2, AlwaysOnTop = 3 };

template <>
struct EnumTraits<EUILayer> {
    static constexpr std::array<EnumMember<EUILayer>, 4> members{{{EUILayer::Background, "Background"},
                                                                  {EUILayer::Menu, "Menu"},
                                                                  {EUILayer::Popup, "Popup"},
                                                                  {EUILayer::AlwaysOnTop, "AlwaysOnTop"}}};
};

}  // namespace molvane
