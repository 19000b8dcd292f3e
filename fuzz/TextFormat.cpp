// The composite formatter of localized texts: the input is the format, applied to arguments of
// every kind the game passes (whole numbers, large and negative ones, fractions, texts).
#include "foundation/tessaro/localization/TextFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    using tessaro::localization::TextFormat;
    const std::string_view format = fuzzsupport::Text(data, size);
    (void)TextFormat::Format(format, {42, -7, 3.25, std::string("Shelf"), int64_t{-9000000000},
                                      uint64_t{18446744073709551615u}, 1e307, true, nullptr});
    (void)TextFormat::Format(format, {});
    (void)TextFormat::Utf16Length(format);
    return 0;
}
