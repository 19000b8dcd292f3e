#pragma once

namespace tessaro::config {

// ConfigDataBase<> is the base of every configuration that the registry (ConfigManager) loads. A
// configuration class also offers `bool ReadJson(const nlohmann::ordered_json&, std::string_view
// source)`, which reads what it can, logs what it cannot, and returns false when nothing usable is
// left. ConfigDataBase<T> (T other than void) is a separate, abstract base for a configuration that
// names its own class; the registry does not know it.
template <class T = void>
class ConfigDataBase {
public:
    virtual ~ConfigDataBase() = default;

protected:
    ConfigDataBase() = default;
};

template <>
class ConfigDataBase<void> {
public:
    virtual ~ConfigDataBase();
    // Nothing calls it; a configuration may use it for its own set-up.
    virtual void OnLoad() {}
};

}  // namespace tessaro::config
