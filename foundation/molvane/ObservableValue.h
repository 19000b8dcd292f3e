#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "foundation/molvane/ValueEquality.h"

namespace molvane {

// A value that tells its subscribers when it changes.
//   SetValue          stores and notifies only when the new value differs from the held one
//   ForceSet          always stores and notifies
//   SetWithoutNotify  always stores, never notifies
// A held empty reference (null pointer, empty shared_ptr or Ref) always counts as different.
// Subscribers run after the value is stored, so reading Value() inside one gives the new value.
template <class T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initValue) : _value(std::move(initValue)) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& Value() const { return _value; }

    void SetValue(T value) {
        if (IsSameHeldValue(_value, value)) return;
        _value = std::move(value);
        Notify();
    }

    void ForceSet(T value) {
        _value = std::move(value);
        Notify();
    }

    void SetWithoutNotify(T value) { _value = std::move(value); }

    // Raised with the new value.
    engine::Event<const T&> OnValueChanged;

private:
    void Notify() {
        if (!OnValueChanged.HasListeners()) return;
        // Each subscriber gets the value that was stored, even if an earlier one stores another.
        const T stored = _value;
        OnValueChanged.Invoke(stored);
    }

    T _value{};
};

}  // namespace molvane
