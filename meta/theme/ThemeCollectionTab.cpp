/*
 * Fills the theme tab when it is shown. The first showing makes a card per table row through the
 * factory; later showings only refresh the kept cards, which picks up piece changes missed while
 * they were disabled.
 */
#include "meta/theme/ThemeCollectionTab.h"

#include "engine/core/GameObject.h"
#include "meta/theme/ThemeJigsawView.h"
#include "meta/theme/ThemeManager.h"

void ThemeCollectionTab::OnEnable() {
    ThemeManager* themes = ThemeManager::I();
    if (!themes) return;
    themes->IsHaveNewTheme = false;
    if (!_themeJigsawViews.empty()) {
        for (const engine::Ref<ThemeJigsawView>& card : _themeJigsawViews)
            if (ThemeJigsawView* view = card.get()) view->UpdateUI();
        return;
    }
    engine::Transform* parent = _parent.get();
    // Nothing is kept on this exit, so the next showing tries again.
    if (!parent || !_themeJigsawView) return;
    for (const auto& [id, row] : themes->Config().ThemeConfigDic().Entries()) {
        engine::GameObject* object = _themeJigsawView(parent);
        auto* view = object ? object->GetComponent<ThemeJigsawView>() : nullptr;
        if (!view) continue;
        view->Init(id);
        _themeJigsawViews.emplace_back(view);
    }
}
