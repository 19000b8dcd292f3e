// The sound table reader (data/Configs/SoundConfig.json).
#include "foundation/molvane/sound/SoundSO.h"
#include "fuzz/FuzzSupport.h"

// The input is copied with its length, so zero bytes inside it reach the reader too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    (void)molvane::LoadSoundTable(std::string(fuzzsupport::Text(data, size)), "Configs/SoundConfig");
    return 0;
}
