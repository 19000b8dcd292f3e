#pragma once

#include <string>

#include "engine/core/Component.h"
#include "foundation/molvane/ui/EUILayer.h"

namespace engine {
class CanvasGroup;
}

namespace molvane {

// The base of every screen and popup. A view is built from its template, opened and closed by
// UIManager, and cached for reuse when closed. The template sets its layer and flags.
class BaseUIView : public engine::Component {
public:
    EUILayer UILayer() const { return _uiLayer; }
    void SetUILayer(EUILayer layer) { _uiLayer = layer; }
    bool IsUnique() const { return _isUnique; }
    void SetIsUnique(bool value) { _isUnique = value; }
    bool CanDestroy() const { return _canDestroy; }
    void SetCanDestroy(bool value) { _canDestroy = value; }

    // The identifier under which the manager loaded this instance.
    const std::string& Identifier() const { return _identifier; }
    void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }

    // The group of the view's subtree: the one on the view's object, added on first use when there is
    // none.
    engine::CanvasGroup* CanvasGroup();

    // Closes this view through UIManager.
    virtual void CloseSelf(bool destroy = false);
    virtual void HandleOnKeyBack() {}
    // Called by the manager at each open (before the view is in its layer's open list).
    virtual void OnOpen() {}
    // Called by the manager at each close, before the view is deactivated or destroyed.
    virtual void OnClose() {}

protected:
    EUILayer _uiLayer = EUILayer::Background;
    bool _isUnique = true;
    bool _canDestroy = false;

private:
    std::string _identifier;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace molvane
