#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEvent.h"

namespace molvane {

// Computes camera sizes from the screen's aspect ratio (long side over short side) and reports them
// through its authored events; the scene binds them to its camera.
class AdaptiveResolution : public engine::Component {
public:
    struct AdaptiveInfo {
        std::string name;
        float minAspect = 0;
        bool manualSetSize = false;
        float manualOrthoSize = 10;
        float manualPerspectiveSize = 60;
    };

    static inline engine::Event<float, float> OnAdapt;
    engine::UIEvent<float> OnAdaptOrthoSize;
    engine::UIEvent<float> OnAdaptPerspectiveSize;

    bool WantsUpdate() const override { return false; }
    // Sorts the bands (largest minAspect first, ties in authored order), then adapts.
    void Awake() override;

    // Recomputes the sizes for the current screen; nothing when the aspect has not changed.
    void Adapt();
    // The first band, in the sorted list, whose minAspect is strictly below `curAspect`; null when none.
    const AdaptiveInfo* GetAdaptiveInfo(float curAspect) const;

    float CurAspect() const { return _curAspect; }
    void SetCurAspect(float v) { _curAspect = v; }
    float AspectScale() const { return _aspectScale; }
    void SetAspectScale(float v) { _aspectScale = v; }
    float CurOrthoSize() const { return _curOrthoSize; }
    void SetCurOrthoSize(float v) { _curOrthoSize = v; }
    float CurPerspectiveSize() const { return _curPerspectiveSize; }
    void SetCurPerspectiveSize(float v) { _curPerspectiveSize = v; }

    // Authored settings.
    float _baseAspect = 1.7777778f;
    float _baseOrthoSize = 10;
    float _basePerspectiveSize = 60;
    bool _isInvert = false;
    std::vector<AdaptiveInfo> _adaptiveInfos{{"IphoneX", 2.0f}, {"Iphone8", 1.7f}, {"Ipad", 1.3f}};

private:
    float _curAspect = 0;
    float _aspectScale = 1;
    float _curOrthoSize = 0;
    float _curPerspectiveSize = 0;
};

}  // namespace molvane
