#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/TypeExtensions.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/save/OptionalJson.h"

// Saved records: plain structs whose members are written in declaration order and read back
// member by member. A member that is missing keeps its default; a member of the wrong type, a
// number out of the member's range (a float beyond float's range included) or an enumeration value
// with no name keeps its default too, and the owner logs one line that names those members. A
// nested record (or a list element) that is not an object refuses the member that holds it as a
// whole. Unknown members are ignored.
//
//   struct SaveData {
//       bool musicStatus = true;
//       float musicVolume = 1.0f;
//   };
//   MOLVANE_SAVE_RECORD(SaveData, musicStatus, musicVolume)
//
// The macro goes in the namespace of the struct, after it.

namespace molvane::record_detail {

// The members that could not be read during one ParseRecord call (one per thread).
inline thread_local std::vector<std::string>* badFields = nullptr;

inline void ReportBadField(const char* name) {
    if (badFields) badFields->emplace_back(name);
}

// Collects the bad members of one ParseRecord call, and restores the outer collection however the
// call ends.
class BadFieldScope {
public:
    explicit BadFieldScope(std::vector<std::string>& bad) : previous_(std::exchange(badFields, &bad)) {}
    ~BadFieldScope() { badFields = previous_; }
    BadFieldScope(const BadFieldScope&) = delete;
    BadFieldScope& operator=(const BadFieldScope&) = delete;

private:
    std::vector<std::string>* previous_;
};

// Thrown by a record's from_json when its JSON is not an object, so that the member holding it
// (or the list element) is refused as a whole instead of becoming a record of defaults.
struct NotAnObject : std::runtime_error {
    NotAnObject() : std::runtime_error("a saved record is not an object") {}
};

// Reads a number into T only when it fits; false otherwise.
template <class T>
bool ReadNumber(const nlohmann::ordered_json& value, T& out) {
    const std::optional<T> read = JsonReader::As<T>(value);
    if (read) out = *read;
    return read.has_value();
}

template <class T>
bool ReadValue(const nlohmann::ordered_json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadNumber(value, raw)) return false;
        if constexpr (ReflectedEnum<T>) {
            if (!EnumName(static_cast<T>(raw))) return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ReadNumber(value, out);
    } else {
        try {
            T read{};
            value.get_to(read);
            out = std::move(read);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        } catch (const NotAnObject&) {
            return false;
        }
    }
}

template <class T>
void ReadField(const nlohmann::ordered_json& j, const char* name, T& out, const T& fallback) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
        out = fallback;
        return;
    }
    if (!ReadValue(*it, out)) {
        out = fallback;
        ReportBadField(name);
    }
}

// Writes a member. A float that is not finite has no JSON form (it would be written as null and
// read back as the default with a complaint), so its default is written instead.
template <class T>
void WriteField(nlohmann::ordered_json& j, const char* name, const T& value, const T& fallback) {
    if constexpr (std::is_floating_point_v<T>) {
        j[name] = std::isfinite(value) ? value : fallback;
    } else {
        j[name] = value;
    }
}

}  // namespace molvane::record_detail

#define MOLVANE_RECORD_TO(v1)                                                      \
    ::molvane::record_detail::WriteField(nlohmann_json_j, #v1, nlohmann_json_t.v1, \
                                         nlohmann_json_default_obj.v1);
#define MOLVANE_RECORD_FROM(v1)                                                   \
    ::molvane::record_detail::ReadField(nlohmann_json_j, #v1, nlohmann_json_t.v1, \
                                        nlohmann_json_default_obj.v1);

#define MOLVANE_SAVE_RECORD(Type, ...)                                                            \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MOLVANE_RECORD_TO, __VA_ARGS__))                 \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        if (!nlohmann_json_j.is_object()) throw ::molvane::record_detail::NotAnObject();          \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MOLVANE_RECORD_FROM, __VA_ARGS__))               \
    }                                                                                             \
    MOLVANE_SERIALIZED_FIELDS(Type, __VA_ARGS__)

namespace molvane {

namespace record_detail {

// Reads the members of `j` into `record`, naming those kept at their defaults in one log line.
template <class Record>
void FillRecord(const nlohmann::ordered_json& j, Record& record, std::string_view owner) {
    std::vector<std::string> bad;
    {
        BadFieldScope scope(bad);
        from_json(j, record);
    }
    if (!bad.empty()) {
        std::string line = std::string("[") + std::string(owner) + "] Saved members kept at their defaults:";
        for (size_t i = 0; i < bad.size(); ++i) line += (i ? ", " : " ") + bad[i];
        engine::Log::Warning(line);
    }
}

}  // namespace record_detail

// Whether a text holds a readable record: a JSON object within the reader's depth limit.
inline bool IsReadableRecord(std::string_view text) {
    return JsonReader::ParseObject(text).has_value();
}

// The record in a JSON text, or the defaults: "" gives the defaults silently (nothing saved yet);
// text that is not a JSON object (or is nested too deep) gives the defaults and one log line;
// members that could not be read keep their defaults and are named in one log line. `owner` tags
// the line ("UserData").
template <class Record>
Record ParseRecord(std::string_view text, std::string_view owner) {
    Record record{};
    if (text.empty()) return record;
    const auto j = JsonReader::ParseObject(text);
    if (!j) {
        engine::Log::Error(std::string("[") + std::string(owner) +
                           "] The saved record could not be read; using the defaults");
        return record;
    }
    record_detail::FillRecord(*j, record, owner);
    return record;
}

// The record of a copy that replaces the current one (a cloud copy), or nothing with one log line
// when the text cannot be read (cut off, empty, not an object, nested too deep): the caller then
// keeps its record as it was.
template <class Record>
std::optional<Record> ReadReplacementRecord(std::string_view text, std::string_view owner) {
    const auto j = JsonReader::ParseObject(text);
    if (!j) {
        engine::Log::Error(std::string("[") + std::string(owner) +
                           "] The copy to import could not be read; the record is kept as it was");
        return std::nullopt;
    }
    Record record{};
    record_detail::FillRecord(*j, record, owner);
    return record;
}

// The record as the JSON object that is saved.
template <class Record>
nlohmann::ordered_json RecordToJson(const Record& record) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    to_json(j, record);
    return j;
}

// A module whose saved state is one record. It keeps the record in `_saveData`, the changed flag,
// and reads its text through ParseRecord; a module reacts to a load in OnDataLoaded.
template <class Record>
class SaveableRecord : public ISaveable {
public:
    explicit SaveableRecord(std::string saveKey) : saveKey_(std::move(saveKey)) {}

    std::string SaveKey() const override { return saveKey_; }
    bool DataChanged() const override { return dataChanged_; }
    void SetDataChanged(bool changed) override { dataChanged_ = changed; }
    nlohmann::ordered_json GetData() const override { return RecordToJson(_saveData); }
    void SetData(const std::string& data) override {
        _saveData = ParseRecord<Record>(data, saveKey_);
        OnDataLoaded();
    }
    void OnAllDataLoaded() override {}

protected:
    // Called after SetData replaced the record.
    virtual void OnDataLoaded() {}
    // Every change of the record calls this, so the next save writes it.
    void MarkDataChanged() { dataChanged_ = true; }

    Record _saveData{};

private:
    std::string saveKey_;
    bool dataChanged_ = false;
};

}  // namespace molvane
