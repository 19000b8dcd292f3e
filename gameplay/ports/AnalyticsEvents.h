#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The analytics events the game sends. Each is made with no arguments and filled by the caller; its
// parameters are its public fields, under the fields' names. A text field left empty (nothing) is
// dropped when the event is sent.
namespace Velmora::Libs {

class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;
    virtual std::string eventName() const = 0;
    // The fields in declaration order; a null value is a field that was not set.
    virtual std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const = 0;

    // Empty or one-character text unchanged, otherwise the first character lower-cased; parameter
    // names go through it on the way out.
    static std::string ToCamelCase(std::string text) {
        if (text.size() >= 2 && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = static_cast<char>(text[0] - 'A' + 'a');
        return text;
    }

protected:
    static nlohmann::ordered_json Text(const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
};

class EventLevel : public AnalyticEvent {
public:
    std::optional<std::string> level;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"level", Text(level)}};
    }
};

// "level_start": the level and the player's coins.
class EventLevelStart : public EventLevel {
public:
    std::optional<std::string> current_gold;
    std::string eventName() const override { return "level_start"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        auto fields = EventLevel::Fields();
        fields.emplace_back("current_gold", Text(current_gold));
        return fields;
    }
};

// "level_complete": the level and the real seconds played since the last win.
class EventLevelComplete : public EventLevel {
public:
    std::optional<std::string> time_played;
    std::string eventName() const override { return "level_complete"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        auto fields = EventLevel::Fields();
        fields.emplace_back("time_played", Text(time_played));
        return fields;
    }
};

// "level_fail": the level and the failed attempts since the last win.
class EventLevelFail : public EventLevel {
public:
    std::optional<std::string> failcount;
    std::string eventName() const override { return "level_fail"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        auto fields = EventLevel::Fields();
        fields.emplace_back("failcount", Text(failcount));
        return fields;
    }
};

// "earn_virtual_currency": coins or stars earned, and where.
class EventEarnVirtualCurrency : public AnalyticEvent {
public:
    std::optional<std::string> virtual_currency_name;
    int64_t value = 0;
    std::optional<std::string> source;
    std::string eventName() const override { return "earn_virtual_currency"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"virtual_currency_name", Text(virtual_currency_name)},
                {"value", value},
                {"source", Text(source)}};
    }
};

// "spend_virtual_currency": coins spent, and on what.
class EventSpendVirtualCurrency : public AnalyticEvent {
public:
    std::optional<std::string> virtual_currency_name;
    int64_t value = 0;
    std::optional<std::string> item_name;
    std::string eventName() const override { return "spend_virtual_currency"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"virtual_currency_name", Text(virtual_currency_name)},
                {"value", value},
                {"item_name", Text(item_name)}};
    }
};

class EventTutorialBegin : public AnalyticEvent {
public:
    std::string eventName() const override { return "tutorial_begin"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

class EventTutorialComplete : public AnalyticEvent {
public:
    std::string eventName() const override { return "tutorial_complete"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

}  // namespace Velmora::Libs
