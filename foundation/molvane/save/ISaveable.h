#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace molvane {

// A module with state to keep in the save file. It names its key, gives its record to be written,
// takes its JSON text back at start-up and says when its record has changed.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The module's key in the save file (the owning class name, such as "UserData").
    virtual std::string SaveKey() const = 0;
    // The module has changes that are not in the file yet; it sets the flag on every change.
    virtual bool DataChanged() const = 0;
    // The save manager clears the flag once the module is in the file.
    virtual void SetDataChanged(bool changed) = 0;
    // The record to write.
    virtual nlohmann::ordered_json GetData() const = 0;
    // The module's JSON text from the file, or "" when the file has none: start from the defaults.
    virtual void SetData(const std::string& data) = 0;
    // Called on every module once every module has received its data.
    virtual void OnAllDataLoaded() = 0;
};

}  // namespace molvane
