// The game's command line: the input's lines are the arguments, read with an environment of fixed
// values (the data folder's default comes from it).
#include "engine/app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::vector<std::string> args = fuzzsupport::Split(fuzzsupport::Text(data, size), '\n');
    const auto env = [](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "HOME") return std::string("/home/player");
        return std::nullopt;
    };
    engine::CommandLineResult result = engine::CommandLine::Parse(args, env);
    (void)result.ok();
    return 0;
}
