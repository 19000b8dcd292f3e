/*
 * Shows a long vertical list with only as many cell views as the viewport needs. ReloadData asks
 * the source for the row sizes and lays out _tops and _sizes; Refresh then compares the scroll
 * offset with them, recycles views that left the range and asks the source for the missing ones.
 * Views move between _active and _pool, and _kinds remembers which kind each registered view has.
 * The source must be reloaded after its row count or sizes change, as Refresh works from the
 * stored ones.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RecyclingList::SetScrollRect(ScrollRect* scroll) {
    _scroll = Ref<ScrollRect>(scroll);
}

RectTransform* RecyclingList::Container() const {
    ScrollRect* scroll = _scroll.get();
    return scroll ? scroll->content() : nullptr;
}

float RecyclingList::ViewportHeight() const {
    ScrollRect* scroll = _scroll.get();
    RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    return viewport ? viewport->rect().height : 0;
}

float RecyclingList::ContentHeight() const {
    // The last row adds no spacing after it: two rows of 50 with spacing 10 have tops 0 and 60 and
    // a height of 110.
    return _sizes.empty() ? 0 : _tops.back() + _sizes.back();
}

void RecyclingList::ReloadData() {
    // The running tween is stopped first so that it does not go on scrolling towards an offset
    // worked out for the old rows.
    _scrollTween.Kill(false);
    while (!_active.empty()) Recycle(_active.size() - 1);
    _sizes.clear();
    _tops.clear();
    const int count = _source ? std::max(0, _source->GetNumberOfCells(*this)) : 0;
    float top = 0;
    for (int i = 0; i < count; ++i) {
        // Refresh searches _tops by bisection and needs them in ascending order; raising negative
        // sizes to 0 keeps them so as long as spacing is not negative.
        const float size = std::max(0.0f, _source->GetCellViewSize(*this, i));
        _tops.push_back(top);
        _sizes.push_back(size);
        top += size + spacing;
    }
    if (RectTransform* content = Container()) {
        // Stretched across its parent and hung from the top edge, the content has anchored y 0 at
        // the start of the list and a growing y as it scrolls down, which ScrollOffset relies on.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, ContentHeight()});
        content->SetAnchoredPosition({0, 0});
    }
    if (ScrollRect* scroll = _scroll.get()) scroll->StopMovement();
    // Forgets the old range, so Refresh cannot return early when the new one has the same row
    // numbers.
    _first = _last = -1;
    Refresh();
}

RectTransform* RecyclingList::DequeueCell(const std::string& kind) {
    for (size_t i = 0; i < _pool.size(); ++i) {
        // Entries whose view is gone are passed over. When no entry fits, the null result tells
        // the caller to make a cell itself.
        if (_pool[i].kind != kind || !_pool[i].view) continue;
        RectTransform* view = _pool[i].view.get();
        _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));
        view->gameObject()->SetActive(true);
        return view;
    }
    return nullptr;
}

void RecyclingList::RegisterCell(RectTransform* cell, const std::string& kind) {
    if (cell) _kinds.emplace_back(Ref<RectTransform>(cell), kind);
}

const std::string& RecyclingList::KindOf(const RectTransform* view) const {
    // A static string, so that a reference can be returned for a view that was not registered.
    static const std::string none;
    for (const auto& [ref, kind] : _kinds)
        if (ref.get() == view) return kind;
    return none;
}

void RecyclingList::Recycle(size_t activeIndex) {
    Cell cell = std::move(_active[activeIndex]);
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(activeIndex));
    // A cell whose view no longer exists is dropped instead of pooled.
    if (!cell.view) return;
    cell.view->gameObject()->SetActive(false);
    cell.dataIndex = -1;
    _pool.push_back(std::move(cell));
}

float RecyclingList::ScrollOffset() const {
    RectTransform* content = Container();
    return content ? content->anchoredPosition().y : 0;
}

void RecyclingList::SetScrollOffset(float offset) {
    RectTransform* content = Container();
    if (!content) return;
    // Content 1000 high in a viewport of 300 scrolls from 0 to 700; content shorter than the
    // viewport stays at 0.
    const float most = std::max(0.0f, ContentHeight() - ViewportHeight());
    content->SetAnchoredPosition({content->anchoredPosition().x, std::clamp(offset, 0.0f, most)});
    Refresh();
}

float RecyclingList::OffsetShowingRowAtBottom(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0;
    // A row ending at 450 in a viewport of 300 gives offset 150. Rows near the top give a negative
    // difference, which is raised to 0.
    const float bottom = _tops[static_cast<size_t>(dataIndex)] + _sizes[static_cast<size_t>(dataIndex)];
    const float most = std::max(0.0f, ContentHeight() - ViewportHeight());
    return std::clamp(bottom - ViewportHeight(), 0.0f, most);
}

void RecyclingList::TweenToOffset(float offset, float seconds) {
    // The old tween and the scroll view's own movement are stopped first, so that they do not
    // compete with the new tween for the content position.
    _scrollTween.Kill(false);
    if (ScrollRect* scroll = _scroll.get()) scroll->StopMovement();
    // The callback holds a Ref and checks it, because it runs later, when the list may be gone.
    Ref<RecyclingList> self(this);
    _scrollTween = Tweens::Float(ScrollOffset(), offset, seconds, [self](float value) {
                       if (self) self->SetScrollOffset(value);
                   }).SetEase(Ease::OutSine);
}

RectTransform* RecyclingList::CellViewOf(int dataIndex) const {
    for (const Cell& cell : _active)
        if (cell.dataIndex == dataIndex) return cell.view.get();
    return nullptr;
}

void RecyclingList::Refresh() {
    if (!_source || _sizes.empty()) return;
    const float offset = ScrollOffset();
    const float height = ViewportHeight();
    // The rows that touch the viewport, and one more on each side.
    const auto firstInSight = std::upper_bound(_tops.begin(), _tops.end(), offset) - _tops.begin() - 1;
    const auto lastInSight =
        std::upper_bound(_tops.begin(), _tops.end(), offset + height) - _tops.begin() - 1;
    const int count = NumberOfCells();
    const int first = std::clamp(static_cast<int>(firstInSight) - 1, 0, count - 1);
    const int last = std::clamp(static_cast<int>(lastInSight) + 1, 0, count - 1);
    // This runs every frame from LateUpdate, so an unchanged range must cost little.
    if (first == _first && last == _last) return;
    // Goes backwards because Recycle erases from _active. It comes before the new rows are
    // requested, so the source can dequeue the views just freed.
    for (size_t i = _active.size(); i-- > 0;)
        if (_active[i].dataIndex < first || _active[i].dataIndex > last || !_active[i].view) Recycle(i);
    for (int row = first; row <= last; ++row) {
        if (CellViewOf(row)) continue;
        RectTransform* view = _source->GetCellView(*this, row);
        if (!view) continue;
        view->SetAnchors({0, 1}, {1, 1});
        view->SetPivot({0.5f, 1});
        view->SetSizeDelta({0, _sizes[static_cast<size_t>(row)]});
        // The top is negated because rows run downwards while y grows upwards.
        view->SetAnchoredPosition({0, -_tops[static_cast<size_t>(row)]});
        _active.push_back(Cell{row, Ref<RectTransform>(view), KindOf(view)});
    }
    _first = first;
    _last = last;
}

void RecyclingList::LateUpdate() {
    // Picks up content movement that did not go through SetScrollOffset, such as a position set on
    // the content directly.
    Refresh();
}

void RecyclingList::OnDestroy() {
    _scrollTween.Kill(false);
}

}  // namespace engine
