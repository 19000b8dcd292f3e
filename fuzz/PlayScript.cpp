// The play script reader (--script FILE): any text gives events or one error with its line.
#include "engine/app/PlayScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    engine::PlayScript script = engine::PlayScript::Parse(fuzzsupport::Text(data, size));
    (void)script.ok();
    return 0;
}
