/*
 * Carries one reward picture or a burst of particles to a target, reports progress to the caller
 * and closes itself. Show stores the model and starts one of two paths, the emitter or the tweened
 * item, and both finish in OnLastParticleFinish. That closes the view, and OnClose runs the
 * model's final callback.
 */
#include "gameplay/screens/FlyCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/UIParticleAttractor.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

void FlyCurrency::Start() {
    Connect();
}

// Start and Show both call this, so the flag prevents double listeners. It is set only once an
// emitter is found, which lets a later call try again.
void FlyCurrency::Connect() {
    if (_connected) return;
    UIParticleAttractor* emitter = particleCoins.get();
    if (!emitter) return;
    _connected = true;
    _particleToken = emitter->onParticleArrived.Add([this] { OnParticleFinish(); });
    _lastToken = emitter->onLastParticleArrived.Add([this] { OnLastParticleFinish(); });
}

// The listeners capture this, so they are taken off the emitter before the view goes away.
void FlyCurrency::OnDestroy() {
    if (UIParticleAttractor* emitter = particleCoins.get()) {
        emitter->onParticleArrived.Remove(_particleToken);
        emitter->onLastParticleArrived.Remove(_lastToken);
    }
}

void FlyCurrency::Show(FlyCurrencyModel model, bool isCoin) {
    // A flight shown in the frame of the open is connected at once, not on the next frame.
    Connect();
    _model = std::move(model);
    UIParticleAttractor* emitter = particleCoins.get();
    engine::Image* item = _itemImage.get();
    if (isCoin) {
        if (item) item->gameObject()->SetActive(false);
        if (!emitter) return;
        emitter->gameObject()->SetActive(true);
        // Target, picture and amount all come from the model, and the first two are set before
        // Burst so that the particles start out with them.
        emitter->target = _model.target;
        emitter->texture = _model.sprite;
        emitter->Burst(_model.particleAmount);
        return;
    }
    if (emitter) emitter->gameObject()->SetActive(false);
    if (!item) return;
    item->gameObject()->SetActive(true);
    // The attraction point is moved first because its position is read back below as the
    // destination; without one, the model's target is used directly.
    if (engine::RectTransform* attraction = _itemAttraction.get()) attraction->SetPosition(_model.target);
    item->SetSprite(_model.sprite);
    engine::Transform* t = item->transform();
    t->SetLocalPosition(_startPos);
    t->SetLocalScale({1, 1, 1});
    const engine::Vector3 to = _itemAttraction ? _itemAttraction->position() : _model.target;
    engine::Ref<FlyCurrency> self(this);
    // Only the move reports the end. The scale runs for the same 0.75 seconds, shrinking the 220
    // unit picture to 132, and has no completion of its own.
    ViewTweens::Move(t, to, kItemSeconds).SetEase(engine::Ease::Flash).OnComplete([self] {
        if (self) self->OnLastParticleFinish();
    });
    ViewTweens::Scale(t, 0.6f, kItemSeconds).SetEase(engine::Ease::InQuad);
}

void FlyCurrency::OnParticleFinish() {
    if (_model.onParticleFinish) _model.onParticleFinish();
}

void FlyCurrency::OnLastParticleFinish() {
    // The caller is told before the close, because OnClose empties the model that holds this
    // function.
    if (_model.onLastParticleFinish) _model.onLastParticleFinish();
    CloseSelf(false);
}

void FlyCurrency::OnClose() {
    molvane::BaseUIView::OnClose();
    // The callback is moved out before the reset and runs last, so if it starts another flight on
    // this view, the new model is not wiped.
    auto callback = std::move(_model.callback);
    _model = FlyCurrencyModel();
    if (callback) callback();
}

namespace {

engine::GameObject* BuildFlyCurrency(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("FlyCurrency", parent);
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The overlay lets touches through, so a flight does not block the screen below.
    group->SetBlocksRaycasts(false);
    auto* view = root->gameObject()->AddComponent<FlyCurrency>();
    engine::RectTransform* emitterRect = ViewBuilder::Rect("ParticleCoins", root, {0.5f, 0.5f}, {10, 10});
    view->particleCoins =
        engine::Ref<UIParticleAttractor>(emitterRect->gameObject()->AddComponent<UIParticleAttractor>());
    view->_itemAttraction =
        engine::Ref<engine::RectTransform>(ViewBuilder::Rect("ItemAttraction", root, {0.5f, 0.5f}, {10, 10}));
    engine::Image* item = ViewBuilder::Picture("ItemImage", root, "", {0.5f, 0.5f}, {220, 220});
    item->SetPreserveAspect(true);
    item->gameObject()->SetActive(false);
    view->_itemImage = engine::Ref<engine::Image>(item);
    return root->gameObject();
}

const engine::PrefabRegistrar kFlyCurrency(std::string("UI/") + Define::UIName::FLY_CURRENCY,
                                           BuildFlyCurrency);

}  // namespace
