// The cost of reading large outside texts: a record of many members, a table row's dictionary of
// many entries and a cloud copy of the purchase record with many granted transactions. Each runs
// at growing sizes, so that a cost growing faster than the size shows in the reported complexity.
// (Past some 10,000 members every reader, the plain unordered JSON parse included, slows per member
// as the value outgrows the caches; a search per member would cost a hundred times more per step.)

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "services/iap/GameIAP.h"

namespace {

std::string ObjectText(int members, const std::string& value) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i) text += ',';
        text += "\"member" + std::to_string(i) + "\":" + value;
    }
    return text + "}";
}

void BM_ParseRecordMembers(benchmark::State& state) {
    const std::string text = ObjectText(static_cast<int>(state.range(0)), "12");
    for (auto _ : state) benchmark::DoNotOptimize(molvane::JsonReader::Parse(text));
    state.SetComplexityN(state.range(0));
}

// A dictionary of skin entries (per-entry objects), read into the text-keyed map of a record.
void BM_ReadTextKeyedMap(benchmark::State& state) {
    const auto value = *molvane::JsonReader::Parse(ObjectText(static_cast<int>(state.range(0)), "3"));
    for (auto _ : state) benchmark::DoNotOptimize(value.get<molvane::TextKeyedMap<int>>());
    state.SetComplexityN(state.range(0));
}

void BM_WriteTextKeyedMap(benchmark::State& state) {
    molvane::TextKeyedMap<int> map;
    for (int i = 0; i < state.range(0); ++i) map.Set("member" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json(map).dump());
    state.SetComplexityN(state.range(0));
}

void BM_ImportGrantedTransactions(benchmark::State& state) {
    nlohmann::ordered_json record = {{"iapPurchased", nlohmann::ordered_json::array()},
                                     {"grantedTransactions", nlohmann::ordered_json::array()}};
    for (int i = 0; i < state.range(0); ++i)
        record["grantedTransactions"].push_back("GPA.3312-" + std::to_string(i));
    const std::string text = record.dump();
    for (auto _ : state) {
        GameIAP iap;
        iap.ImportData(text);
        benchmark::DoNotOptimize(iap.GetData());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ParseRecordMembers)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextKeyedMap)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTextKeyedMap)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGrantedTransactions)->Arg(8000)->Arg(80000)->Complexity()->Unit(benchmark::kMillisecond);
