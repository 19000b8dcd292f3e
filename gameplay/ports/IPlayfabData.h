#pragma once

#include <string>

// A module whose record is also kept at the game backend. Its cloud key equals its local save key;
// the texts are the same JSON the local save writes for it.
class IPlayfabData {
public:
    virtual ~IPlayfabData() = default;

    virtual std::string Key() const = 0;
    // The JSON text of the current record.
    virtual std::string ExportData() = 0;
    // Replaces the whole record by the one read from the JSON text.
    virtual void ImportData(const std::string& data) = 0;
    // The JSON text of a fresh record with the defaults, made anew at each call.
    virtual std::string GetDefaultData() = 0;
};
