#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace tessaro {

// A plain object made on the first read of Instance(), under a lock so that two threads make one.
// A constructor that throws leaves the lock free and the instance unset.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* existing = instance_.load(std::memory_order_acquire)) return existing;
        std::lock_guard<std::mutex> lock(lock_);
        if (!instance_.load(std::memory_order_relaxed)) {
            owned_ = std::make_unique<T>();
            instance_.store(owned_.get(), std::memory_order_release);
        }
        return instance_.load(std::memory_order_relaxed);
    }
    static void ResetForTests() {
        std::lock_guard<std::mutex> lock(lock_);
        instance_.store(nullptr);
        owned_.reset();
    }

private:
    static inline std::mutex lock_;
    static inline std::atomic<T*> instance_{nullptr};
    static inline std::unique_ptr<T> owned_;
};

template <class T>
class InitSingleton : public Singleton<T> {
public:
    void Init() {}
};

}  // namespace tessaro
