#pragma once

#include <memory>

namespace molvane {

// A plain object that exists once, made on the first use of I() and kept for the whole run.
template <class T>
class Singleton {
public:
    static T* I() {
        if (!i_) i_ = std::make_unique<T>();
        return i_.get();
    }
    // A fresh instance, for tests that need a clean start.
    static void ResetForTests() { i_.reset(); }

private:
    static inline std::unique_ptr<T> i_;
};

}  // namespace molvane
