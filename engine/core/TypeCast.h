#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

// What a cast to one target type gave for each source subobject seen: keyed by the complete
// object's type and where the source subobject sits in it, the byte offset from the source to the
// target subobject, or kNoCast. Within a complete object of a given type the subobjects never move,
// so one dynamic_cast per key answers every later cast (the position in the key tells repeated
// bases of the same type apart).
class CastMemo {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

    bool Find(const std::type_info* type, std::ptrdiff_t where, std::ptrdiff_t& offset) const {
        if (entries_.empty()) return false;
        for (size_t i = Slot(type, where);; i = (i + 1) & (entries_.size() - 1)) {
            if (entries_[i].type == type && entries_[i].where == where) {
                offset = entries_[i].offset;
                return true;
            }
            if (!entries_[i].type) return false;
        }
    }

    void Insert(const std::type_info* type, std::ptrdiff_t where, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > entries_.size()) Grow();
        size_t i = Slot(type, where);
        while (entries_[i].type) i = (i + 1) & (entries_.size() - 1);
        entries_[i] = {type, where, offset};
        ++used_;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t where = 0;
        std::ptrdiff_t offset = 0;
    };

    size_t Slot(const std::type_info* type, std::ptrdiff_t where) const {
        const auto bits = (reinterpret_cast<std::uintptr_t>(type) >> 4) ^ static_cast<std::uintptr_t>(where);
        return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull) & (entries_.size() - 1);
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(old.empty() ? 32 : old.size() * 2, Entry{});
        used_ = 0;
        for (const Entry& entry : old) {
            if (entry.type) Insert(entry.type, entry.where, entry.offset);
        }
    }

    std::vector<Entry> entries_;
    size_t used_ = 0;
};

}  // namespace detail

// TypeCast<T*>(p) is dynamic_cast<T*>(p) for the hot paths (component look-ups, layout, input
// routing): the answer for each dynamic type is worked out once per thread and then read from a
// small table, instead of walking the class hierarchy and comparing type names on every call.
template <class To, class From>
To TypeCast(From* p) {
    static_assert(std::is_pointer_v<To>, "TypeCast casts to a pointer type");
    using T = std::remove_pointer_t<To>;
    static_assert(std::is_polymorphic_v<From>, "TypeCast needs a polymorphic source type");
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return p;
    } else {
        thread_local detail::CastMemo memo;
        const std::type_info* type = &typeid(*p);
        const char* bytes = reinterpret_cast<const char*>(p);
        // dynamic_cast to void* only reads the offset to the complete object from the vtable.
        const std::ptrdiff_t where = bytes - static_cast<const char*>(dynamic_cast<const void*>(p));
        std::ptrdiff_t offset = 0;
        if (!memo.Find(type, where, offset)) {
            T* cast = dynamic_cast<T*>(p);
            offset = cast ? reinterpret_cast<const char*>(cast) - bytes : detail::CastMemo::kNoCast;
            memo.Insert(type, where, offset);
        }
        if (offset == detail::CastMemo::kNoCast) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(bytes) + offset);
    }
}

}  // namespace engine
