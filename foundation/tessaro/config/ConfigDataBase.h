#pragma once

namespace tessaro::config {

// The base of every configuration that the registry (ConfigManager) loads. A configuration class
// also offers `bool ReadJson(const nlohmann::ordered_json&, std::string_view source)`, which reads
// what it can, logs what it cannot, and returns false when nothing usable is left.
class ConfigDataBase {
public:
    virtual ~ConfigDataBase();
    // Nothing calls it; a configuration may use it for its own set-up.
    virtual void OnLoad() {}
};

}  // namespace tessaro::config
