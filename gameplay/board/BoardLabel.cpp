/*
 * Shows a text that follows an object on the board, using a separate text object on a canvas
 * shared by the labels. Awake builds that object inactive, OnEnable places and shows it, and
 * LateUpdate places it again as the board or camera moves. The setters go straight to the text
 * made in Awake, so anything set earlier is dropped.
 */
#include "gameplay/board/BoardLabel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The canvas of every board label: below the interface's canvases, above the board's sprites.
engine::GameObject* LabelCanvas() {
    // Built on first use, and again if the held reference tests empty.
    static engine::Ref<engine::GameObject> canvas;
    if (canvas) return canvas.get();
    engine::GameObject* root = engine::GameObject::Create(BoardLabel::CANVAS_NAME);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(-100);
    canvas = engine::Ref<engine::GameObject>(root);
    return root;
}

}  // namespace

void BoardLabel::Awake() {
    engine::GameObject* object = engine::GameObject::Create(gameObject()->name(), LabelCanvas()->transform());
    rect_ = object->AddComponent<engine::RectTransform>();
    // Anchored to the corner, so a screen point serves directly as the anchored position.
    rect_->SetAnchors({0, 0}, {0, 0});
    rect_->SetPivot({0.5f, 0.5f});
    label_ = object->AddComponent<engine::Text>();
    label_->SetAlignment(engine::TextAlign::MiddleCenter);
    label_->SetWrap(false);
    label_->SetRichText(false);
    label_->SetRaycastTarget(false);
    object_ = engine::Ref<engine::GameObject>(object);
    object->SetActive(false);
}

void BoardLabel::OnEnable() {
    if (!object_) return;
    // Placed before it is shown, so it does not appear where it last stood.
    Follow();
    object_->SetActive(true);
}

void BoardLabel::OnDisable() {
    if (object_) object_->SetActive(false);
}

void BoardLabel::OnDestroy() {
    if (object_) engine::Destroy(object_.get());
}

void BoardLabel::LateUpdate() {
    Follow();
}

void BoardLabel::Follow() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !rect_) return;
    const engine::Vector3 world = transform()->position();
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    const float size = worldSize_ * transform()->lossyScale().y;  // the board may be scaled to fit
    // Projecting a second point gives the text height in pixels. With worldSize_ 0.5 and scale 2
    // it lies 1 unit up; if that spans 80 pixels, the font size is 80 and the box 480 by 120.
    const engine::Vector3 up = camera->WorldToScreenPoint({world.x, world.y + size, world.z});
    const float pixels = std::fabs(up.y - at.y);
    const engine::Vector2 position{at.x, at.y};
    if (rect_->anchoredPosition() != position) rect_->SetAnchoredPosition(position);
    // A height of zero keeps the last font size and box.
    if (label_->fontSize() != pixels && pixels > 0) {
        label_->SetFontSize(pixels);
        rect_->SetSizeDelta({pixels * 6, pixels * 1.5f});
    }
}

void BoardLabel::SetText(std::string text) {
    if (label_) label_->SetText(std::move(text));
}

const std::string& BoardLabel::text() const {
    static const std::string empty;
    return label_ ? label_->text() : empty;
}

void BoardLabel::SetColor(engine::Color color) {
    if (label_) label_->SetColor(color);
}

engine::Color BoardLabel::color() const {
    return label_ ? label_->color() : engine::Color::White();
}

void BoardLabel::SetBold(bool bold) {
    if (label_) label_->SetFontStyle(bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal);
}
