#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace molvane {

// The names of a class as the singleton bases show them: the full name with "." between scopes
// ("tessaro.ConfigManager"), or the class's own kFullTypeName when it declares one, and the simple
// name (the last part).
template <class T>
struct TypeName {
    static std::string Full() {
        if constexpr (requires { T::kFullTypeName; }) {
            return std::string(T::kFullTypeName);
        } else {
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
            std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
            std::string out;
            for (size_t i = 0; i < name.size(); ++i) {
                if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
                    out += '.';
                    ++i;
                } else {
                    out += name[i];
                }
            }
            return out;
        }
    }
    static std::string Simple() {
        std::string full = Full();
        size_t dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }
};

}  // namespace molvane
