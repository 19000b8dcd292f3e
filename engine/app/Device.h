#pragma once

#include <functional>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The languages a device can report. The numbers are those that the localization tables and the
// player's settings use; a locale the list does not name reads as Unknown.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = -1,
};

// Facts about the device: its unique identifier, model, language and internet reachability.
class Device {
public:
    // Reads the identifier kept in `dataDir`/device-id, or makes a new random one and keeps it there
    // (first run). False when the identifier could not be read or kept; the run then goes on with a
    // fresh identifier that is not stored (and a logged error).
    static bool Init(const std::filesystem::path& dataDir);
    static constexpr const char* kIdFileName = "device-id";

    // The identifier as text (a UUID); empty until Init or SetUniqueIdentifier.
    static const std::string& uniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);
    // A new random UUID (version 4, lower-case hex "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
    static std::string NewUuid();

    // The device model ("Linux x86_64" on a desktop unless the firmware names the machine).
    static const std::string& model();
    static void SetModel(std::string model);

    // The system language, from the locale environment (LC_ALL, LC_MESSAGES, LANG) unless set.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // The language of a locale name such as "vi_VN.UTF-8" or "de"; Unknown for others.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static NetworkReachability internetReachability();
    // A fixed answer (headless runs, tests); it replaces any probe.
    static void SetInternetReachability(NetworkReachability reachability);
    // Asks `probe` on every read instead (the desktop build installs ProbeNetworkInterfaces).
    static void SetReachabilityProbe(std::function<NetworkReachability()> probe);
    // Reachable when a network interface other than loopback is up with an address.
    static NetworkReachability ProbeNetworkInterfaces();

    // Forgets everything set or read (tests).
    static void Reset();
};

}  // namespace engine
