// The simulated review prompt's and consent form's settings file of the data folder.
#include <unistd.h>

#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/review/SimulatedPrompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    // The process id in the name gives fuzz processes that run side by side separate files, and
    // each input overwrites the last one.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("shelfwise-fuzz-prompts-" + std::to_string(::getpid()) + ".json");
    {
        // The block closes the stream, so the bytes are on file before Load opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const platform::SimulatedPromptsSettings settings = platform::SimulatedPromptsSettings::Load(file);
    (void)platform::MakeSimulatedAnswer(settings.reviewFlow, "v", "e")->IsDone();
    return 0;
}
