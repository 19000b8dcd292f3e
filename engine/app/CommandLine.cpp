/*
 * Turns the program's arguments into checked options, or into one error message. Parse walks the
 * arguments once, splits "--name=value", refuses unknown and repeated options, then reads each
 * value with its own limits. It stops at the first error. When no data folder is given,
 * DefaultDataDir derives one from the environment, which is passed in as a function so that a
 * caller can supply its own.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Too large is kept apart from bad so that Parse can name the limit in its message.
enum class NumberRead { Ok, Bad, TooLarge };

// A whole text as a number. A number beyond the type's range is "too large" when it is positive
// (a negative one is simply not what the option takes).
template <class T>
NumberRead ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12x" is bad. This comes before the range check because
    // an out-of-range number still moves ptr past its digits: "99999999999x" is bad, not too
    // large. A minus sign does not parse for an unsigned type, so "-1" as a seed ends here as
    // well.
    if (text.empty() || ptr != end) return NumberRead::Bad;
    if (ec == std::errc::result_out_of_range) return text[0] == '-' ? NumberRead::Bad : NumberRead::TooLarge;
    if (ec != std::errc()) return NumberRead::Bad;
    return NumberRead::Ok;
}

}  // namespace

std::optional<std::string> CommandLine::SystemEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path CommandLine::DefaultDataDir(const std::string& folder, const Environment& env) {
    // A relative XDG_DATA_HOME is ignored, since it would make the folder depend on the directory
    // the game was started from.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / folder;
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / folder;
    // Parse reports the empty path as an error unless help was asked for.
    return {};
}

std::string CommandLine::Usage(const CommandLineRules& rules) {
    const std::string& p = rules.program;
    std::string usage =
        "Usage: " + p + " [options]\n" +
        "\n"
        "  --headless             run with no window; frames step by 1/60 s as fast as they can\n"
        "  --data-dir DIR         the player's data folder (default $XDG_DATA_HOME/" +
        p + " or\n" + "                         ~/.local/share/" + p + ")\n" +
        "  --seed N               seed both random sources (0 to 4294967295)\n"
        "  --clock YYYY-MM-DDTHH:MM:SS\n"
        "                         start the device clock at this local time\n";
    // The option is listed in both builds, but an optimised one shows that Parse will refuse it.
    if (rules.developmentBuild)
        usage += "  --development          development build behaviour (cheat tools, development settings)\n";
    else
        usage += "  --development          (development builds only)\n";
    usage +=
        "  --script FILE          play the events of a script file (see docs/RUNNING.md)\n"
        "  --frames N             stop after N frames (at most 5184000, a day of frames)\n"
        "  --seconds S            stop after S seconds, at most 86400 (headless default: 3, or the\n"
        "                         script's end)\n"
        "  -h, --help             show this text\n";
    return usage;
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, const Environment& env,
                                     const CommandLineRules& rules) {
    CommandLineResult result;
    CommandLineOptions& o = result.options;
    // Holds the long names after "-h" and any "=value" have been resolved, so "-h --help" and
    // "--seed=1 --seed 2" both count as repeats.
    std::vector<std::string> seen;
    bool dataDirGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "-h") arg = "--help";
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first "=" only, so "--script=a=b" gives the value "a=b".
            if (size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Returns a copy of the result with the error set. Options read before the error stay
        // filled in, so a caller must look at ok() first.
        auto fail = [&](std::string message) {
            result.error = std::move(message);
            return result;
        };
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument '" + arg + "'");

        static const char* const kFlags[] = {"--help", "--headless", "--development"};
        static const char* const kValued[] = {"--data-dir", "--seed",   "--clock",
                                              "--script",   "--frames", "--seconds"};
        bool flag = false, valued = false;
        for (const char* f : kFlags) flag = flag || arg == f;
        for (const char* v : kValued) valued = valued || arg == v;
        if (!flag && !valued) return fail("unknown option '" + arg + "'");
        for (const std::string& s : seen)
            if (s == arg) return fail("option '" + arg + "' is given twice");
        seen.push_back(arg);

        if (flag) {
            // Even an empty value is refused: "--headless=" is an error like "--headless=1".
            if (inlineValue) return fail("option '" + arg + "' takes no value");
            if (arg == "--help") o.help = true;
            if (arg == "--headless") o.headless = true;
            if (arg == "--development") {
                if (!rules.developmentBuild)
                    return fail("--development works only in a development build; this build is optimised");
                o.development = true;
            }
            continue;
        }
        // The value is what followed "=", or else the next argument, taken as it stands even when
        // it starts with "--". The increment keeps the loop from reading that argument again as an
        // option.
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return fail("option '" + arg + "' needs a value");
            value = args[++i];
        }
        if (arg == "--data-dir") {
            // Reached by "--data-dir=" or an empty quoted argument.
            if (value.empty()) return fail("--data-dir needs a folder");
            o.dataDir = value;
            dataDirGiven = true;
        } else if (arg == "--seed") {
            uint32_t n = 0;
            const NumberRead read = ParseNumber(value, n);
            // 4294967296 does not fit 32 bits and gets the message about the limit, while "abc"
            // gets the general one.
            if (read == NumberRead::TooLarge)
                return fail("--seed " + value + " is too large (at most 4294967295)");
            if (read != NumberRead::Ok)
                return fail("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
            o.seed = n;
        } else if (arg == "--clock") {
            auto t = DateTime::Parse(value, DateTimeKind::Local);
            if (!t) return fail("--clock needs a local time YYYY-MM-DDTHH:MM:SS, not '" + value + "'");
            o.clock = *t;
        } else if (arg == "--script") {
            if (value.empty()) return fail("--script needs a file");
            o.script = value;
        } else if (arg == "--frames") {
            int64_t n = 0;
            const NumberRead read = ParseNumber(value, n);
            // Two ways to be too large: beyond 64 bits, or readable but above the limit. 5184000
            // is accepted and 5184001 is not.
            if (read == NumberRead::TooLarge || (read == NumberRead::Ok && n > kMaxFrames))
                return fail("--frames " + value + " is too large (at most " + std::to_string(kMaxFrames) +
                            ", a day of frames)");
            if (read != NumberRead::Ok || n < 1)
                return fail("--frames needs a whole number above 0, not '" + value + "'");
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            const NumberRead read = ParseNumber(value, s);
            // The number reader accepts "inf" and "nan" as words. Infinity is reported as too
            // large; "nan" compares false with every limit and is caught by the isfinite test
            // below.
            if (read == NumberRead::TooLarge || (read == NumberRead::Ok && std::isinf(s) && s > 0) ||
                (read == NumberRead::Ok && s > kMaxSeconds))
                return fail("--seconds " + value + " is too large (at most 86400, a day)");
            if (read != NumberRead::Ok || !std::isfinite(s) || s <= 0)
                return fail("--seconds needs a number above 0, not '" + value + "'");
            o.seconds = s;
        }
    }
    // Both set the end of the run, so giving both would leave it unclear which one counts.
    if (o.frames && o.seconds) {
        result.error = "--frames and --seconds cannot be used together";
        return result;
    }
    if (!dataDirGiven) {
        o.dataDir = DefaultDataDir(rules.program, env);
        // Help needs no data folder, so it still works with neither HOME nor XDG_DATA_HOME set.
        if (o.dataDir.empty() && !o.help)
            result.error = "no data folder: set HOME, XDG_DATA_HOME or --data-dir";
    }
    return result;
}

}  // namespace engine
