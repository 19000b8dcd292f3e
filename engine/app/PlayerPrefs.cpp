/*
 * Keeps one process-wide set of keyed values in memory as a JSON object and moves it to and from a
 * file. Open chooses the file and replaces what was in memory, the setters and getters then touch
 * only memory, and Save writes everything back. Changes not saved before another Open or a Close
 * are lost. There is no locking, so calls from several threads need their own ordering.
 */
#include "engine/app/PlayerPrefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::filesystem::path file;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

State& state() {
    static State s;
    return s;
}

// The pointer leads into the store itself; adding or erasing a key can move the values and leave
// it dangling, so use it at once.
const nlohmann::ordered_json* Find(std::string_view key) {
    const auto& values = state().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    State& s = state();
    s.file = dataDir / kFileName;
    s.values = nlohmann::ordered_json::object();
    std::error_code ec;
    if (!std::filesystem::exists(s.file, ec)) return true;
    std::ifstream in(s.file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value, which is not an object. The test
    // below therefore also catches an empty file.
    auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!in || !parsed.is_object()) {
        Log::Error("[PlayerPrefs] Cannot read " + s.file.string() + "; starting with no stored values");
        return false;
    }
    // Only the three kinds of value the store knows are kept.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer() || v.is_number_float() || v.is_string()) {
            s.values[it.key()] = v;
        } else {
            Log::Warning("[PlayerPrefs] " + s.file.string() + ": key \"" + it.key() +
                         "\" holds no integer, float or text; dropped");
        }
    }
    return true;
}

void PlayerPrefs::Close() {
    state() = State{};
}

const std::filesystem::path& PlayerPrefs::FilePath() {
    return state().file;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    state().values[std::string(key)] = value;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // Widening to double loses nothing, so GetFloat gets the same float back.
    state().values[std::string(key)] = static_cast<double>(value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    state().values[std::string(key)] = std::string(value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // Types are not converted: a key set with SetFloat gives the default here, even for 2.0.
    const auto* v = Find(key);
    if (v == nullptr || !v->is_number_integer()) return defaultValue;
    return v->get<int>();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find(key);
    if (v == nullptr || !v->is_number_float()) return defaultValue;
    return static_cast<float>(v->get<double>());
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find(key);
    if (v == nullptr || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    state().values.erase(std::string(key));
}

void PlayerPrefs::DeleteAll() {
    state().values = nlohmann::ordered_json::object();
}

bool PlayerPrefs::Save() {
    State& s = state();
    if (s.file.empty()) {
        Log::Error("[PlayerPrefs] Save: no file was opened; the values stay in memory");
        return false;
    }
    std::error_code ec;
    // The error code is not checked here; if the folder is still missing, opening the temporary
    // file fails and is reported below.
    if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
    std::filesystem::path temp = s.file;
    temp += ".tmp";
    bool written = false;
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            // Text that is not valid UTF-8 gets replacement characters; the default handler would
            // throw instead.
            out << s.values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    if (written) {
        // The old file stays untouched until the new text is fully written, so a failed write does
        // not damage it.
        std::filesystem::rename(temp, s.file, ec);
        written = !ec;
    }
    if (!written) {
        if (std::filesystem::is_regular_file(temp, ec)) std::filesystem::remove(temp, ec);
        Log::Error("[PlayerPrefs] Cannot write " + s.file.string());
    }
    return written;
}

}  // namespace engine
