#pragma once

#include "foundation/molvane/ui/BaseUIView.h"

// The payment spinner "LoadingPayment": covers the screen, takes every touch and turns its icon
// while a purchase is under way. It has no button; the purchases facade opens and closes it.
class LoadingPayment : public molvane::BaseUIView {
public:
    static constexpr const char* ID = "LoadingPayment";
};
