// Resolving the entries of a large playlist: every entry of an imported list goes through
// ResolveRelativePath once, so a 100,000-entry list must not stall the window.
#include "core/text/myPath.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Builds iCount relative entries that climb one folder up with backslashes; the digit cycles with
// i % 10, so entry 13 is "..\\アニメ\\第3話\\track 3.mp3" and every tenth entry repeats.
std::vector<std::u16string> MakeEntries(std::size_t iCount) {
    std::vector<std::u16string> entries;
    entries.reserve(iCount);
    for (std::size_t i = 0; i < iCount; ++i) {
        const std::u16string sNumber = std::u16string(u"0123456789").substr(i % 10, 1);
        entries.push_back(u"..\\アニメ\\第" + sNumber + u"話\\track " + sNumber + u".mp3");
    }
    return entries;
}

void BM_ResolveRelativePath(benchmark::State& state) {
    // The entries are built before the loop, so only the resolving is timed.
    const auto entries = MakeEntries(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (const auto& sEntry : entries) {
            benchmark::DoNotOptimize(
                skivra::ResolveRelativePath(sEntry, u"/home/user/Music/list/"));
        }
    }
    // Counting one item per entry turns the report into entries resolved per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResolveRelativePath)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SplitFilePath(benchmark::State& state) {
    const auto entries = MakeEntries(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (const auto& sEntry : entries) {
            // The same entries, split with TMyWindowsPath as the path kind.
            benchmark::DoNotOptimize(skivra::SplitFilePath<skivra::TMyWindowsPath>(sEntry));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitFilePath)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// Google Benchmark's macro supplies main and runs both registered benchmarks.
BENCHMARK_MAIN();
