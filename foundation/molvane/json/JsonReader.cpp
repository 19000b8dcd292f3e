#include "foundation/molvane/json/JsonReader.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace molvane {
namespace {

// A SAX handler that builds an ordered_json. ordered_map finds a member by a linear search, so
// nlohmann's own builder costs the square of an object's members; here each open object keeps a
// hash index of its member names while it is read, and the map is appended to directly.
class OrderedBuilder {
public:
    using Json = nlohmann::ordered_json;
    using Members = Json::object_t::Container;

    explicit OrderedBuilder(Json& root) : root_(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(std::move(value)); }

    bool start_object(size_t) {
        open_.push_back({Place(Json::value_t::object), {}});
        return true;
    }
    bool key(Json::string_t& name) {
        Open& object = open_.back();
        auto& members = static_cast<Members&>(object.value->get_ref<Json::object_t&>());
        const auto [it, added] = object.index.try_emplace(name, members.size());
        if (added) members.emplace_back(std::move(name), nullptr);
        member_ = &members[it->second].second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(size_t) {
        open_.push_back({Place(Json::value_t::array), {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    struct Open {
        Json* value = nullptr;
        std::unordered_map<std::string, size_t> index;  // objects only
    };

    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    // Puts a value where the text has it: the root, the next item of an array, or the member whose
    // name was just read (replacing an earlier value of a repeated name).
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* member_ = nullptr;
};

}  // namespace

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text) {
    nlohmann::ordered_json root;
    OrderedBuilder builder(root);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

std::optional<JsonReader::TooDeep> JsonReader::FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t line = 1;
    size_t column = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return TooDeep{line, column};
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string JsonReader::DeepMessage(const TooDeep& deep, int maxDepth) {
    return "nested deeper than " + std::to_string(maxDepth) + " levels at line " + std::to_string(deep.line) +
           ", column " + std::to_string(deep.column);
}

std::string JsonReader::ParseMessage(const nlohmann::json::exception& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
    std::string detail = e.what();
    if (const auto pos = detail.find("] "); pos != std::string::npos) detail = detail.substr(pos + 2);
    return detail;
}

}  // namespace molvane
