#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/NoticePopupModel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The one-message dialog: a text, a confirm button and, when the model asks for it, the cross. The
// model's action runs after the popup has closed, and only when it was confirmed.
class NoticePopup : public BasePopup {
public:
    static constexpr int32_t YES = 1;
    static constexpr int32_t NO = 0;

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> txtNotice;

    // A model with this text, the cross shown and no action.
    virtual void Init(const std::string& key);
    virtual void Init(NoticePopupModel model);

    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void OnClickConfirm();
    void OnClickClose();

    const NoticePopupModel& Model() const { return _model; }
    int32_t Confirm() const { return _confirm; }

    // Builds the template's tree under `parent` and returns the root with a T on it.
    template <class T>
    static engine::GameObject* BuildTemplate(engine::Transform* parent, const std::string& name,
                                             const std::string& titleKey, const std::string& iconPath);

private:
    static void BuildInto(NoticePopup* popup, struct PopupScaffold& scaffold, const std::string& titleKey,
                          const std::string& iconPath);

    NoticePopupModel _model;
    std::function<void()> _pendingAction;
    engine::Event<molvane::BaseUIView*>::Token _closedToken = 0;
    int32_t _confirm = NO;
};

// The notice that the ad shelf opens.
class NoticeAdsGridPopup : public NoticePopup {};
// The notice that the locked shelf opens.
class NoticeLockedGridPopup : public NoticePopup {};
