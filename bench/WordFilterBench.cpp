// The forbidden-word filter: chat checks every incoming line, so a check must cost far less
// than drawing the line; the automaton is built once, on the first check.

#include "CH/ch_banText/BanText.h"
#include "CH/ch_banText/WordList.h"
#include "CH/ch_banText/WordMatcher.h"
#include "support/plainScan/PlainScan.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A clean chat line of mixed Chinese, digits and Latin letters: a clean text is the worst
// case, as every byte is read.
std::string chatLine(std::size_t bytes) {
    const std::string piece = "道友今晚八点一起打东海异兽吗？我的战力已经12345了，带上法宝ABC一定能过！";
    std::string line;
    while (line.size() < bytes) {
        line += piece;
    }
    return line;
}

const std::string kName = "逍遥仙子";

void BM_BanTextChatLine(benchmark::State& state) {
    const std::string line = chatLine(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ch_isBanText(line));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_BanTextChatLine)->Arg(300)->Arg(64 * 1024);

void BM_PlainScanChatLine(benchmark::State& state) {
    const std::string line = chatLine(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(containsAnyWordPlain(banWords(), line));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_PlainScanChatLine)->Arg(300);

void BM_BanName(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ch_isBanName(kName));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kName.size()));
}
BENCHMARK(BM_BanName);

void BM_BuildMatcher(benchmark::State& state) {
    const std::vector<std::string>& words = banWords();
    for (auto _ : state) {
        WordMatcher matcher(words);
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_BuildMatcher)->Unit(benchmark::kMicrosecond);

void BM_ParseListAndBuildMatcher(benchmark::State& state) {
    for (auto _ : state) {
        WordMatcher matcher(parseWordList(kBanWordsData));
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_ParseListAndBuildMatcher)->Unit(benchmark::kMicrosecond);

} // namespace
