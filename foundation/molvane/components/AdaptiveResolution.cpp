/*
 * Picks the aspect band for the current screen, derives the orthographic and perspective sizes and
 * sends them to listeners.
 */
#include "foundation/molvane/components/AdaptiveResolution.h"

#include <algorithm>

#include "engine/app/Screen.h"

namespace molvane {

void AdaptiveResolution::Awake() {
    // GetAdaptiveInfo returns the first match, so descending order makes it the tightest band.
    // With the default bands, 1.78 picks 1.7, and exactly 2.0 does too because the comparison is
    // strict.
    std::stable_sort(_adaptiveInfos.begin(), _adaptiveInfos.end(),
                     [](const AdaptiveInfo& a, const AdaptiveInfo& b) { return a.minAspect > b.minAspect; });
    Adapt();
}

const AdaptiveResolution::AdaptiveInfo* AdaptiveResolution::GetAdaptiveInfo(float curAspect) const {
    for (const AdaptiveInfo& info : _adaptiveInfos)
        if (info.minAspect < curAspect) return &info;
    return nullptr;
}

void AdaptiveResolution::Adapt() {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    float aspect = w > h ? w / h : h / w;
    if (aspect == _curAspect) return;
    _curAspect = aspect;
    // With base aspect 1.7778, a screen at 2.0 scales by 1.125, so an orthographic size of 10
    // becomes 11.25; inverted, it becomes about 8.89.
    _aspectScale = _isInvert ? _baseAspect / aspect : aspect / _baseAspect;
    const AdaptiveInfo* band = GetAdaptiveInfo(aspect);
    if (!band) return;
    if (band->manualSetSize) {
        _curOrthoSize = band->manualOrthoSize;
        _curPerspectiveSize = band->manualPerspectiveSize;
    } else {
        _curOrthoSize = _baseOrthoSize * _aspectScale;
        _curPerspectiveSize = _basePerspectiveSize * _aspectScale;
    }
    // OnAdapt is static and shared by every instance, whereas the two events below belong to this
    // component.
    if (OnAdapt.HasListeners()) OnAdapt.Invoke(_curOrthoSize, _curPerspectiveSize);
    OnAdaptOrthoSize.Invoke(_curOrthoSize);
    OnAdaptPerspectiveSize.Invoke(_curPerspectiveSize);
}

}  // namespace molvane
