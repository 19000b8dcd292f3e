#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

// Value arithmetic of the tweenable types: the change from a start to an end value, and the value at
// an eased fraction of that change (a fraction above 1 continues an incremental loop).
template <class T>
struct TweenMath {
    static T Change(const T& from, const T& to) { return to - from; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T At(const T& start, const T& change, float f) { return start + change * f; }
};

template <>
struct TweenMath<Color> {
    static Color Change(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color At(const Color& s, const Color& c, float f) {
        return {s.r + c.r * f, s.g + c.g * f, s.b + c.b * f, s.a + c.a * f};
    }
};

// Whole numbers (counters) step to the nearest value of the eased change.
template <>
struct TweenMath<int> {
    static int Change(int from, int to) { return to - from; }
    static int Add(int a, int b) { return a + b; }
    static int At(int start, int change, float f) {
        return start + static_cast<int>(std::lround(static_cast<double>(change) * static_cast<double>(f)));
    }
};

// A tween of one value read through a getter and written through a setter.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), value_(endValue), start_{}, end_(endValue) {
        SetDurationInternal(duration);
    }

    // Valid once the tween has started.
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Startup() override {
        if (getter_) start_ = getter_();
        end_ = IsRelative() ? TweenMath<T>::Add(start_, value_) : value_;
        change_ = TweenMath<T>::Change(start_, end_);
    }

    void Render(float position, int64_t loop) override {
        float f = EvaluateEase(ease(), LoopProgress(position, loop));
        if (loopType() == LoopType::Incremental) f += static_cast<float>(loop);
        if (setter_) setter_(TweenMath<T>::At(start_, change_, f));
    }

    Getter getter_;
    Setter setter_;
    T value_;  // the end value as given (the offset in relative mode)
    T start_;
    T end_;
    T change_{};
};

}  // namespace engine
