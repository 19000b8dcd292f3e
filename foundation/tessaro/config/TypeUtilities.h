#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace tessaro {

// One class known to the type scan: its name, whether it can be made, and the classes it can be used
// as (itself and the bases it was registered with).
class TypeInfo {
public:
    // The class name without namespace ("LocalizationConfigDataLoader").
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // Abstract classes and interfaces cannot be made.
    bool IsAbstract() const { return abstract_; }
    // The library (code module) that registered the class ("foundation", "gameplay"); empty when the
    // registration did not say.
    const std::string& Module() const { return module_; }
    // True when the class is `base` or was registered as deriving from it.
    bool IsAssignableTo(std::type_index base) const;

    // Makes a new instance with the parameterless constructor, seen as `Base`; nothing when the class
    // is abstract or was not registered with `Base`.
    template <class Base>
    std::unique_ptr<Base> CreateAs() const {
        for (const auto& entry : bases_) {
            if (entry.type == std::type_index(typeid(Base)) && entry.create)
                return std::unique_ptr<Base>(static_cast<Base*>(entry.create()));
        }
        return nullptr;
    }

    // Describes `T` as usable as itself and as each of `Bases` (registration: TESSARO_REGISTER_TYPE).
    template <class T, class... Bases>
    static TypeInfo Of(std::string module = {}) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "a registered base must be a base of the class");
        static_assert(std::is_abstract_v<T> || std::is_default_constructible_v<T>,
                      "a concrete registered class needs a parameterless constructor");
        TypeInfo info(typeid(T), std::is_abstract_v<T>);
        info.module_ = std::move(module);
        info.AddBase<T, T>();
        (info.AddBase<T, Bases>(), ...);
        return info;
    }

private:
    TypeInfo(const std::type_info& type, bool isAbstract);

    template <class T, class Base>
    void AddBase() {
        BaseEntry entry{std::type_index(typeid(Base)), nullptr};
        if constexpr (!std::is_abstract_v<T>) {
            // The pointer is converted to the base here, where both classes are known.
            entry.create = []() -> void* { return static_cast<Base*>(new T()); };
        }
        bases_.push_back(std::move(entry));
    }

    struct BaseEntry {
        std::type_index type;
        void* (*create)();
    };
    std::string name_;
    std::type_index type_;
    bool abstract_;
    std::string module_;
    std::vector<BaseEntry> bases_;
};

// Lists the registered classes that derive from a class or interface. Classes register themselves
// with TESSARO_REGISTER_TYPE in their own source file; nothing keeps a list by hand. Each answer is
// worked out once per (class, includeAbstract) and kept for the rest of the run.
class TypeUtilities {
public:
    // The classes that are `T` or derive from it, in name order; abstract classes and interfaces only
    // when `includeAbstract`. The list is the cached one itself.
    template <class T>
    static const std::vector<const TypeInfo*>& FindAllDerivedTypesInDomain(bool includeAbstract) {
        return FindAllDerivedTypesInDomain(std::type_index(typeid(T)), includeAbstract);
    }
    static const std::vector<const TypeInfo*>& FindAllDerivedTypesInDomain(std::type_index type,
                                                                           bool includeAbstract);

    // The same within one library: `assembly`, or the library that registered `T` when it is empty.
    // Each (class, flag, library) is answered once and kept; the answer never depends on what was
    // asked before, across libraries or of the whole program.
    template <class T>
    static const std::vector<const TypeInfo*>& FindAllDerivedTypes(bool includeAbstract,
                                                                   std::string_view assembly = {}) {
        return FindAllDerivedTypes(std::type_index(typeid(T)), includeAbstract, assembly);
    }
    static const std::vector<const TypeInfo*>& FindAllDerivedTypes(std::type_index type, bool includeAbstract,
                                                                   std::string_view assembly = {});

    // Adds a class to the program's class list, as registered by the library `module`. Answers given
    // before stay as they were.
    template <class T, class... Bases>
    static const TypeInfo& Register(std::string module = {}) {
        return Register(TypeInfo::Of<T, Bases...>(std::move(module)));
    }
    static const TypeInfo& Register(TypeInfo info);

    // The registered description of a class, or nothing.
    static const TypeInfo* Find(std::type_index type);

    // The class name without namespace, as the compiler names it ("LocalizationConfig").
    static std::string GetTypeName(std::type_index type);
};

}  // namespace tessaro

// Each library's sources are compiled with SHELFWISE_MODULE set to the library's name.
#ifndef SHELFWISE_MODULE
#define SHELFWISE_MODULE ""
#endif

#define TESSARO_TYPE_CONCAT_INNER(a, b) a##b
#define TESSARO_TYPE_CONCAT(a, b) TESSARO_TYPE_CONCAT_INNER(a, b)

// Registers a class for the type scan: TESSARO_REGISTER_TYPE(MyLoader, tessaro::config::IConfigDataLoader)
// lists MyLoader under itself and under each base named after it. Put it in the class's .cpp file.
// The object file must be linked whole (see the README, "Data files"): a static library drops an object file
// that nothing refers to, and its registration with it.
#define TESSARO_REGISTER_TYPE(...)                                                            \
    namespace {                                                                               \
    [[maybe_unused]] const ::tessaro::TypeInfo& TESSARO_TYPE_CONCAT(tessaroType_, __LINE__) = \
        ::tessaro::TypeUtilities::Register<__VA_ARGS__>(SHELFWISE_MODULE);                    \
    }
