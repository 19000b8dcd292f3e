#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"

namespace molvane {

// What the save layer can store of a type, answered at compile time, and the fields that each
// record declares to the JSON layer, answered from a registry that records fill when they register.
namespace type_extensions {

template <class T, class... Ts>
inline constexpr bool kIsOneOf = (std::is_same_v<T, Ts> || ...);

// The compiler's name of T ("std::map<int, int>"), read from the signature of this function.
template <class T>
constexpr std::string_view TypeNameOf() {
    std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("T = ") + 4;
    const size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

}  // namespace type_extensions

// A type of the standard library (the system's own types, never the game's records).
template <class T>
inline constexpr bool IsSystemType = type_extensions::TypeNameOf<std::remove_cv_t<T>>().starts_with("std::");

// The primitive types the serialiser stores directly: flags, the whole numbers of 8 to 64 bits, the
// 16-bit character, float, double and text.
template <class T>
inline constexpr bool IsEngineSerializablePrimitive =
    type_extensions::kIsOneOf<std::remove_cv_t<T>, bool, uint8_t, int8_t, char16_t, double, float, int32_t,
                              uint32_t, int64_t, uint64_t, int16_t, uint16_t, std::string>;

// The engine's value types the serialiser stores directly: vectors, rectangles, rotations, colours in
// float and in bytes, and layer masks.
template <class T>
inline constexpr bool IsEngineSerializableBuiltin =
    type_extensions::kIsOneOf<std::remove_cv_t<T>, engine::Vector2, engine::Vector3, engine::Vector4,
                              engine::Vector2Int, engine::Vector3Int, engine::Rect, engine::Quaternion,
                              engine::Color, engine::Color32, engine::LayerMask>;

// A record of the game's own with a JSON form: a class, not of the standard library, that nlohmann
// can write and read (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT and its kin, or to_json and
// from_json of its own).
template <class T>
inline constexpr bool IsCustomSerializableType =
    std::is_class_v<T> && !IsSystemType<T> && !IsEngineSerializablePrimitive<T> &&
    !IsEngineSerializableBuiltin<T> &&
    ((nlohmann::detail::has_to_json<nlohmann::json, T>::value &&
      nlohmann::detail::has_from_json<nlohmann::json, T>::value) ||
     (nlohmann::detail::has_to_json<nlohmann::ordered_json, T>::value &&
      nlohmann::detail::has_from_json<nlohmann::ordered_json, T>::value));

// What the save layer can store: never an abstract class; a record with a JSON form, an engine
// object, an enumeration, or one of the primitive and built-in types.
template <class T>
inline constexpr bool IsEngineSerializable =
    !std::is_abstract_v<T> &&
    (IsCustomSerializableType<T> || std::is_base_of_v<engine::Object, T> || std::is_enum_v<T> ||
     IsEngineSerializablePrimitive<T> || IsEngineSerializableBuiltin<T>);

namespace type_extensions {
template <template <class...> class Generic>
struct RawGenericProbe {
    template <class... Args>
    static std::true_type Test(const Generic<Args...>*);
    static std::false_type Test(...);
};
}  // namespace type_extensions

// True when T is an instance of the class template Generic (Generic<...>) or derives from one.
template <class T, template <class...> class Generic>
inline constexpr bool IsSubclassOfRawGeneric =
    decltype(type_extensions::RawGenericProbe<Generic>::Test(std::declval<std::remove_cv_t<T>*>()))::value;

// True when T is Base or derives from it (a class template as the base: see IsSubclassOfRawGeneric).
template <class T, class Base>
inline constexpr bool InheritsFrom = std::is_same_v<T, Base> || std::is_base_of_v<Base, T>;

class TypeExtensions {
public:
    // The names of the fields a record declares to the JSON layer, in declaration order; empty for
    // a type that declared none.
    static std::vector<std::string> GetSerializedFields(std::type_index type);
    template <class T>
    static std::vector<std::string> GetSerializedFields() {
        return GetSerializedFields(std::type_index(typeid(T)));
    }

    // Declares a record's fields (MOLVANE_SERIALIZED_FIELDS does it at start-up). A second
    // declaration of a type replaces the first.
    static void RegisterSerializedFields(std::type_index type, std::vector<std::string> fields);
    // Every type that declared its fields, in the order of declaration.
    static std::vector<std::type_index> SerializedTypes();
};

}  // namespace molvane

#define MOLVANE_TYPE_CONCAT_INNER(a, b) a##b
#define MOLVANE_TYPE_CONCAT(a, b) MOLVANE_TYPE_CONCAT_INNER(a, b)

// Declares the fields of a record's JSON form to TypeExtensions at start-up; the save layer's record
// macro (MOLVANE_SAVE_RECORD) does it for every saved record.
#define MOLVANE_SERIALIZED_FIELDS(Type, ...)                                                               \
    [[maybe_unused]] static const bool MOLVANE_TYPE_CONCAT(molvaneSerializedFields_, __COUNTER__) =        \
        (::molvane::TypeExtensions::RegisterSerializedFields(typeid(Type),                                 \
                                                             ::molvane::detail::SplitNames(#__VA_ARGS__)), \
         true);

namespace molvane::detail {
// "coin, stars" -> {"coin", "stars"}.
std::vector<std::string> SplitNames(const char* names);
}  // namespace molvane::detail
