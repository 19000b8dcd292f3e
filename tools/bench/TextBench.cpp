// Texts the game reads from tables, translators and sheets, at sizes no one should author, to show
// that each costs time in proportion to its length: markup with many '<', a custom number format
// with many ',', and a sheet with many columns. Each reports its complexity over the sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"
#include "foundation/molvane/config/GoogleSheetHelper.h"
#include "foundation/tessaro/localization/TextFormat.h"

namespace {

void BM_RichTextManyOpeningBrackets(benchmark::State& state) {
    const std::string text = std::string(static_cast<size_t>(state.range(0)), '<') + "<b>x</b>";
    engine::TextRun base;
    for (auto _ : state) benchmark::DoNotOptimize(engine::RichText::Parse(text, base, true));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichTextManyOpeningBrackets)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

void BM_TextFormatManyCommas(benchmark::State& state) {
    const std::string format = "{0:#" + std::string(static_cast<size_t>(state.range(0)), ',') + "0}";
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaro::localization::TextFormat::Format(format, {1234567}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextFormatManyCommas)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_SheetImportManyColumns(benchmark::State& state) {
    std::string header, line;
    for (int64_t c = 0; c < state.range(0); ++c) {
        header += (c ? "\t" : "") + ("c" + std::to_string(c));
        line += (c ? "\t" : "") + std::to_string(c);
    }
    const std::string tsv = header + "\n" + line;
    for (auto _ : state)
        benchmark::DoNotOptimize(molvane::GoogleSheetHelper::ConvertTSVTextToJsonListObject(tsv));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SheetImportManyColumns)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

}  // namespace
