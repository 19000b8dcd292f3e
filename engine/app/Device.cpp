/*
 * Answers questions about the device: its identifier, model, language and network reachability.
 * All answers live in one process-wide state, which setters can override and Reset clears. Init
 * loads the identifier from the data folder or creates it, and should run before uniqueIdentifier
 * is read, which is otherwise empty unless set by hand. Model and language are worked out on first
 * use and then kept, while a reachability probe is called anew for each question.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <functional>
#include "engine/app/Device.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::string id;
    // An empty optional means not yet worked out, which differs from a known answer of Unknown.
    std::optional<std::string> model;
    std::optional<SystemLanguage> language;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<NetworkReachability()> probe;
};

State& state() {
    static State s;
    return s;
}

std::string Trim(std::string text) {
    // The casts to unsigned char matter: isspace is undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    size_t end = text.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Tries the product name the firmware reports, then the system and machine names, such as "Linux
// x86_64", then a fixed word. A blank product name counts as missing.
std::string ReadModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in && std::getline(in, name)) {
        name = Trim(name);
        if (!name.empty()) return name;
    }
    struct utsname info {};
    if (uname(&info) == 0) return std::string(info.sysname) + " " + info.machine;
    return "Unknown";
}

// Writes `text` to `file` through a temporary file in the same folder, so the old file stays whole
// until the new one is complete.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename. The flush brings out write errors,
        // such as a full disk, while the old file is still untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Clears away the temporary file after a failed rename, and only if it is a regular file,
        // so nothing else of that name is removed.
        if (std::filesystem::is_regular_file(temp, ec)) std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string Device::NewUuid() {
    std::random_device device;
    // Two 32-bit draws are joined into one 64-bit seed.
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t hi = gen();
    uint64_t lo = gen();
    // Replaces the first hex digit of the third group: a group of "abcd" becomes "4bcd".
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    // Sets the top two bits of the fourth group, so its first digit is 8, 9, a or b; an "f" there
    // becomes "b".
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // variant 10
    // The text is 36 characters and a terminator, which fits the 40 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return buf;
}

// Returns true when the identifier in use is also on disk. On false the run still has a valid
// identifier, but the next start will not find it.
bool Device::Init(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kIdFileName;
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        std::string id = Trim(text.str());
        if (in && !id.empty()) {
            state().id = id;
            return true;
        }
        // A directory can open as a stream and yield no text, so it is tested for separately;
        // otherwise it would pass for an empty file.
        if (!in || std::filesystem::is_directory(file, ec)) {
            // Keep the file: it may come back readable, and the save file is scrambled with it.
            state().id = NewUuid();
            Log::Error("[Device] Cannot read the device identifier " + file.string() +
                       "; this run uses an identifier that is not kept");
            return false;
        }
        // An empty file: nothing to lose, make a new identifier below.
    }
    state().id = NewUuid();
    std::filesystem::create_directories(dataDir, ec);
    // The trailing newline is trimmed off when the file is read back.
    if (!WriteWhole(file, state().id + "\n")) {
        Log::Error("[Device] Cannot write the device identifier " + file.string() +
                   "; this run uses an identifier that is not kept");
        return false;
    }
    return true;
}

const std::string& Device::uniqueIdentifier() {
    return state().id;
}

void Device::SetUniqueIdentifier(std::string id) {
    state().id = std::move(id);
}

const std::string& Device::model() {
    if (!state().model) state().model = ReadModel();
    return *state().model;
}

void Device::SetModel(std::string model) {
    state().model = std::move(model);
}

SystemLanguage Device::systemLanguage() {
    if (!state().language) {
        SystemLanguage language = SystemLanguage::Unknown;
        // The first variable that is not empty decides, even if its language is not recognised:
        // LC_ALL=C gives Unknown and LANG is not consulted.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0') {
                language = LanguageFromLocale(value);
                break;
            }
        }
        state().language = language;
    }
    return *state().language;
}

void Device::SetSystemLanguage(SystemLanguage language) {
    state().language = language;
}

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // The language code is what stands before "_", ".", "@" or "-".
    size_t end = locale.find_first_of("_.@-");
    // "pt_BR.UTF-8" becomes "pt". With no separator, end is npos and the whole text is the code.
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Chinese in either script is Chinese, the language the localization table has.
    static const Entry kEntries[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    };
    // The match is exact, so "C.UTF-8" is reduced to "c", finds no entry and gives Unknown.
    for (const Entry& e : kEntries) {
        if (code == e.code) return e.language;
    }
    return SystemLanguage::Unknown;
}

NetworkReachability Device::internetReachability() {
    // A probe takes precedence over the stored value.
    if (state().probe) return state().probe();
    return state().reachability;
}

void Device::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
    state().probe = std::move(probe);
}

// Looks only for an interface that is up and has an IP address; it sends nothing, so a positive
// answer does not prove that a server can be reached.
NetworkReachability Device::ProbeNetworkInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An entry may have no address at all, so that is checked before the family is read.
        // Loopback is skipped because it is up even on a machine with no network.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            up = true;
            break;
        }
    }
    // The loop leaves by break, not return, so the list is freed on both outcomes.
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Device::SetInternetReachability(NetworkReachability reachability) {
    // The probe is dropped first, since it would otherwise hide the value set here.
    state().probe = nullptr;
    state().reachability = reachability;
}

void Device::Reset() {
    // Forgets overrides, cached answers and the probe alike; the identifier is empty until Init or
    // SetUniqueIdentifier runs again.
    state() = State{};
}

}  // namespace engine
