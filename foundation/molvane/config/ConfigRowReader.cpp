/*
 * Turns the members of one JSON row into typed values and keeps the first reason for which the row
 * cannot be used. The field readers get their value through Member, leave the output untouched
 * when it gives null, and report an unreadable one to Fail. Fail clears ok_, which makes Member
 * give null from then on, so a caller can read the fields in turn and check Ok() once at the end.
 */
#include "foundation/molvane/config/ConfigRowReader.h"

#include <cctype>

#include "engine/core/Log.h"

namespace molvane {

std::string ConfigRefusal::Describe() const {
    std::string text = "row " + std::to_string(row);
    if (!label.empty()) text += " (" + label + ")";
    if (position)
        text += ", line " + std::to_string(position->line) + ", column " + std::to_string(position->column);
    if (!field.empty()) text += ", field \"" + field + "\"";
    return text + ": " + reason;
}

// Only a reference to the row is kept, so the JSON value must outlive the reader; the source name
// is copied.
ConfigRowReader::ConfigRowReader(const nlohmann::ordered_json& row, std::string_view source, size_t rowNumber,
                                 std::optional<TextPosition> position)
    : row_(row), source_(source), rowNumber_(rowNumber) {
    refusal_.row = rowNumber_;
    refusal_.position = position;
    // Comes after the row number and position are stored, because Fail logs the whole refusal at
    // once.
    if (!row_.is_object()) Refuse("expected an object with the row's fields, got " + Shown(row_));
}

void ConfigRowReader::Required(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        // After the first missing name Member gives null for the others too, but Fail then returns
        // at once, so one name is logged.
        if (!Member(name)) Fail(name, "missing");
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
        // The text is written anew from the parsed number: 12 gives "12", and 1.50 gives "1.5".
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
        // Blanks around the word and its letter case do not matter: " TRUE " reads as true.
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
    // Only a whole 0 or 1 counts as a flag; 2, 1.0 and the text "1" are refused.
    if (value->is_number_integer() && (value->get<int64_t>() == 0 || value->get<int64_t>() == 1)) {
        out = value->get<int64_t>() == 1;
        return;
    }
    Fail(name, "expected true or false, got " + Shown(*value));
}

void ConfigRowReader::Fail(std::string_view field, std::string_view reason) {
    if (!ok_) return;
    ok_ = false;
    refusal_.field = field;
    refusal_.reason = reason;
    engine::Log::Error("[Config] " + source_ + ": " + refusal_.Describe() + "; the row is left out");
}

namespace {

constexpr size_t kShownMax = 60;
constexpr int kShownDepth = 8;

// Writes the value as compact JSON until `out` holds more than kShownMax characters, and nothing
// of what lies deeper than kShownDepth, so a huge or deeply nested value costs little to show.
void AppendShown(const nlohmann::ordered_json& value, int depth, std::string& out) {
    if (out.size() > kShownMax) return;
    if (!value.is_structured()) {
        if (value.is_string() && value.get_ref<const std::string&>().size() > kShownMax) {
            const std::string& text = value.get_ref<const std::string&>();
            // The cut may split a UTF-8 character; the replace handler puts a substitute there,
            // where the default one would throw. With its two quotes the piece still exceeds
            // kShownMax, so Shown adds the dots.
            out += nlohmann::ordered_json(text.substr(0, kShownMax))
                       .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            return;
        }
        out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    // An empty list at the depth limit still shows as [], a filled one as [...].
    if (depth >= kShownDepth && !value.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kShownMax; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) {
                out += nlohmann::ordered_json(it.key()).dump(
                    -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                out += ':';
            }
            AppendShown(*it, depth + 1, out);
        }
    }
    out += object ? '}' : ']';
}

}  // namespace

std::string ConfigRowReader::Shown(const nlohmann::ordered_json& value) {
    std::string text;
    AppendShown(value, 0, text);
    // A text of 60 characters stays whole; one of 61 is cut to 60 plus the dots.
    if (text.size() > kShownMax) text = text.substr(0, kShownMax) + "...";
    return text;
}

bool ConfigRowReader::SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values other than
        // EOF, which a plain char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view ConfigRowReader::Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The result is a view into the caller's text, so it is valid only as long as that text.
    return text;
}

}  // namespace molvane
