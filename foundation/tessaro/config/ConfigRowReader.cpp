/*
 * Reads text and flag fields of one JSON row and keeps the row's refusal state. These reads go
 * through Member, which yields nothing for an absent or null field and for a refused row, so the
 * target keeps its default. The first Fail clears ok_, after which later reads do nothing and
 * later failures stay silent.
 */
#include "foundation/tessaro/config/ConfigRowReader.h"

#include <cctype>

#include "engine/core/Log.h"

namespace molvane {

// Keeps a reference to the row, so the JSON value must outlive the reader; the source name is
// copied.
ConfigRowReader::ConfigRowReader(const nlohmann::ordered_json& row, std::string_view source, size_t rowNumber)
    : row_(row), source_(source), rowNumber_(rowNumber) {
    if (!row_.is_object()) {
        ok_ = false;
        engine::Log::Error("[Config] " + source_ + ": row " + std::to_string(rowNumber_) +
                           ": expected an object with the row's fields, got " + Shown(row_));
    }
}

const nlohmann::ordered_json* ConfigRowReader::Member(std::string_view name) const {
    if (!ok_) return nullptr;
    auto it = row_.find(name);
    if (it == row_.end() || it->is_null()) return nullptr;
    return &*it;
}

void ConfigRowReader::Field(std::string_view name, std::string& out) {
    const nlohmann::ordered_json* value = Member(name);
    if (!value) return;
    if (value->is_string()) {
        out = value->get<std::string>();
    } else if (value->is_number()) {
        // A number becomes its JSON text, so 12 is read as "12".
        out = value->dump();
    } else {
        Fail(name, "expected a text, got " + Shown(*value));
    }
}

void ConfigRowReader::Field(std::string_view name, bool& out) {
    const nlohmann::ordered_json* value = Member(name);
    if (!value) return;
    if (value->is_boolean()) {
        out = value->get<bool>();
        return;
    }
    if (value->is_string()) {
        // The view points into the JSON value's own string, which get_ref exposes without a copy;
        // " TRUE " is accepted as true.
        const std::string_view text = Trimmed(value->get_ref<const std::string&>());
        if (SameIgnoringCase(text, "true")) {
            out = true;
            return;
        }
        if (SameIgnoringCase(text, "false")) {
            out = false;
            return;
        }
    }
    // The numbers 0 and 1 count as flags; 2 falls through to the refusal.
    if (value->is_number_integer() && (value->get<int64_t>() == 0 || value->get<int64_t>() == 1)) {
        out = value->get<int64_t>() == 1;
        return;
    }
    Fail(name, "expected true or false, got " + Shown(*value));
}

void ConfigRowReader::Fail(std::string_view field, std::string_view reason) {
    if (!ok_) return;
    ok_ = false;
    engine::Log::Error("[Config] " + source_ + ": row " + std::to_string(rowNumber_) + ", field \"" +
                       std::string(field) + "\": " + std::string(reason) + "; the row is left out");
}

std::string ConfigRowReader::Shown(const nlohmann::ordered_json& value) {
    // Replacing invalid UTF-8 keeps dump from throwing while an error message is built.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    constexpr size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

bool ConfigRowReader::SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in unsigned char range; a negative char would be undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view ConfigRowReader::Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace molvane
