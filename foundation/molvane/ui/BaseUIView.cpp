/*
 * Finds or adds the view's canvas group on demand and hands a view's wish to close to the manager.
 */
#include "foundation/molvane/ui/BaseUIView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/molvane/ui/UIManager.h"

namespace molvane {

engine::CanvasGroup* BaseUIView::CanvasGroup() {
    // The reference also tests false once the group is destroyed, so a new one is then looked up
    // or added.
    if (!_canvasGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        if (!group && gameObject()) group = gameObject()->AddComponent<engine::CanvasGroup>();
        _canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    }
    return _canvasGroup.get();
}

void BaseUIView::CloseSelf(bool destroy) {
    if (UIManager* manager = UIManager::I()) {
        manager->Close(this, destroy);
        return;
    }
    engine::Log::Error("[UIManager] No view manager to close '" + _identifier + "'");
}

}  // namespace molvane
