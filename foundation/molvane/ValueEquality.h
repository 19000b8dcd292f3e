#pragma once

#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace molvane {

// How the observables compare a held value with a new one.
//
// Reference-like types (plain pointers, std::shared_ptr, engine::Ref) can be empty: an empty held
// value never counts as equal to anything, so storing over it always notifies. Other types compare
// with ==, except that two NaNs count as equal (a floating value equals itself).
//
// Specialise for a type of your own that should count as a reference.
template <class T>
struct ValueEquality {
    static bool IsEmptyReference(const T&) { return false; }
    static bool Equals(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};

template <class T>
struct ValueEquality<T*> {
    static bool IsEmptyReference(T* p) { return p == nullptr; }
    static bool Equals(T* a, T* b) { return a == b; }
};

template <class T>
struct ValueEquality<std::shared_ptr<T>> {
    static bool IsEmptyReference(const std::shared_ptr<T>& p) { return p == nullptr; }
    static bool Equals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a == b; }
};

template <class T>
struct ValueEquality<engine::Ref<T>> {
    static bool IsEmptyReference(const engine::Ref<T>& r) { return !r; }
    static bool Equals(const engine::Ref<T>& a, const engine::Ref<T>& b) { return a == b; }
};

// True when `current` holds an item that counts as the same as `next` (so a write changes nothing).
template <class T>
bool IsSameHeldValue(const T& current, const T& next) {
    return !ValueEquality<T>::IsEmptyReference(current) && ValueEquality<T>::Equals(current, next);
}

}  // namespace molvane
