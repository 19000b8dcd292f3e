/*
 * Holds layout sizes set by hand and hands them to the layout through the ILayoutElement and
 * ILayoutIgnorer getters. It computes nothing itself. Every setter writes through
 * LayoutRevision::Set instead of assigning the field directly, and a new field that affects layout
 * should do the same.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutRevision.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Authored sizes for the layout (-1: no say), and a way out of the parent's layout (ignoreLayout).
// Its values win over those of the object's graphics and groups (priority 1).
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    bool WantsUpdate() const override { return false; }

    // Disabling the component brings the object back into its parent's layout while the stored
    // flag is kept for when it is enabled again.
    bool ignoreLayout() const override { return enabled() && ignoreLayout_; }
    void SetIgnoreLayout(bool v) { LayoutRevision::Set(ignoreLayout_, v); }
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { LayoutRevision::Set(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { LayoutRevision::Set(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { LayoutRevision::Set(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { LayoutRevision::Set(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { LayoutRevision::Set(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { LayoutRevision::Set(flexibleHeight_, v); }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { LayoutRevision::Set(layoutPriority_, v); }

private:
    bool ignoreLayout_ = false;
    // Starting at -1 leaves each size to the other layout elements; 0 would be a real request for
    // no space.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Only a default: SetLayoutPriority can lower it, and these values then need not win.
    int layoutPriority_ = 1;
};

}  // namespace engine
