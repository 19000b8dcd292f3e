#pragma once

namespace engine {

// What a component says about its own size to the layout: minimum, preferred and flexible sizes
// per axis (a negative value: no say). Calculate* is called children first, horizontal then vertical.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The values of the element with the highest priority win.
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles: its own (a self controller) or its children's (a layout group).
// Called parents first, horizontal then vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rectangle; it runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

// A child that its parent's layout group leaves alone when it says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
