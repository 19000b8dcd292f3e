/*
 * Turns two texts, the slot table and the settings, into one wheel configuration. Load fetches
 * them and Read parses slots, then settings, then applies Refusal to the joined result. A failure
 * at any step is logged and yields nothing, so callers get a fully checked wheel or none.
 */
#include "meta/spinwheel/SpinWheelConfig.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/tessaro/config/ConfigResources.h"
#include "gameplay/core/Utilities.h"

namespace {

// %g drops trailing zeros: 12.5 prints as "12.5" and 100 as "100", where std::to_string would
// print six decimals.
std::string Percent(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(rate));
    return text;
}

}  // namespace

void ReadConfigRow(molvane::ConfigRowReader& reader, SlotData& row) {
    reader.Field("rate", row.rate);
    std::string reward;
    reader.Field("reward", reward);
    // Stops before parsing, so a field that failed to read does not cause a second complaint.
    if (!reader.Ok()) return;
    const std::vector<RewardData> rewards = Utilities::ParseStringToListRewardData(reward);
    if (rewards.size() != 1)
        reader.Fail("reward", "a slot pays exactly one reward, got \"" + reward + "\"");
    else
        row.reward = rewards.front();
}

// Returns the first problem found. The count is checked first because back() below needs a filled
// list.
std::optional<std::string> SpinWheelConfig::Refusal() const {
    if (config.size() != SLOT_COUNT)
        return "expected " + std::to_string(SLOT_COUNT) + " slots, got " + std::to_string(config.size());
    // Rates are cumulative, so they may not fall: 10, 30, 25 is refused at slot 3. Equal
    // neighbours pass, but the later one is never drawn, since the first match wins.
    for (size_t i = 1; i < config.size(); ++i)
        if (config[i].rate < config[i - 1].rate)
            return "slot " + std::to_string(i + 1) + " has the rate " + Percent(config[i].rate) +
                   ", below the " + Percent(config[i - 1].rate) + " of the slot before it";
    // Draws go up to 100. With a last rate of 95, a draw of 97 would match no slot and fall back
    // to slot 0.
    if (config.back().rate < 100)
        return "the last slot's rate is " + Percent(config.back().rate) + ", under 100";
    // The model divides by the threshold, so zero must not get through.
    if (spinThreshold < 1) return "spinThreshold is " + std::to_string(spinThreshold) + ", under 1";
    // Zero is allowed and simply means no ad spins.
    if (dailyAdSpinLimit < 0) return "dailyAdSpinLimit is " + std::to_string(dailyAdSpinLimit) + ", under 0";
    return std::nullopt;
}

std::optional<SpinWheelConfig> SpinWheelConfigSO::Read(std::string_view slotsText,
                                                       std::string_view settingsText) {
    const auto refuse = [](std::string_view file, const std::string& why) {
        engine::Log::Error("[SpinWheelManager] " + std::string(file) + ": " + why + "; the wheel is closed");
        return std::optional<SpinWheelConfig>{};
    };
    SpinWheelConfigSO slots;
    if (!slots.LoadFromText(slotsText, PATH)) return refuse(PATH, "not a table of slots");
    // One bad row closes the wheel, because a slot's index also decides its place on the wheel.
    if (!slots.Refusals().empty()) return refuse(PATH, "a slot row was refused");
    SpinWheelConfig wheel;
    wheel.config = slots.Datas();

    const auto settings = tessaro::config::ConfigResources::ParseJson(settingsText, SETTINGS_PATH);
    if (!settings || !settings->is_object()) return refuse(SETTINGS_PATH, "not an object of settings");
    molvane::ConfigRowReader reader(*settings, SETTINGS_PATH, 1, std::nullopt);
    reader.Field("spinThreshold", wheel.spinThreshold);
    reader.Field("dailyAdSpinLimit", wheel.dailyAdSpinLimit);
    if (!reader.Ok()) return refuse(SETTINGS_PATH, reader.Refusal().reason);

    if (auto why = wheel.Refusal()) return refuse(PATH, *why);
    return wheel;
}

std::optional<SpinWheelConfig> SpinWheelConfigSO::Load() {
    const auto slots = tessaro::config::ConfigResources::LoadText(PATH);
    const auto settings = tessaro::config::ConfigResources::LoadText(SETTINGS_PATH);
    // When both texts are absent, the message names the slots file.
    if (!slots || !settings) {
        engine::Log::Error(std::string("[SpinWheelManager] ") + (slots ? SETTINGS_PATH : PATH) +
                           " could not be read; the wheel is closed");
        return std::nullopt;
    }
    return Read(*slots, *settings);
}
