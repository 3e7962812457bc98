// Speed of reading a configuration-table text: a generated table of about 12 MB with the
// column kinds the game's tables use (numbers, texts, number lists, text lists, grouped lists).

#include "common/dataLoader/DataLoader.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// This is 12,582,912 bytes and a lower bound: generateTable tests it before each row, so the text
// ends up to one row past it.
constexpr std::size_t kTargetBytes = 12u << 20;

// A linear congruential generator with a fixed seed, so each run parses the same table.
class Digits {
public:
    std::uint32_t next(std::uint32_t bound) {
        // Unsigned overflow wraps, which supplies the modulus of 2^32. The low eight bits of such
        // a sequence repeat after short periods and are dropped, leaving 24 bits; bound must not
        // be zero.
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    std::uint32_t state_ = 12345;
};

std::string generateTable() {
    std::string text =
        "generated table for the parser benchmark\r\n"
        "#int,string,string,int,bool,int,vector<int>,vector<string>,vector<vector<int>>,int\r\n"
        "#id,name,describe,quality,isInCollection,fightingValue,passiveSkills,tags,"
        "probability$type|value|pro|count,star\r\n";
    Digits d;
    auto field = [&text](std::string_view separator, std::uint32_t n) {
        text.append(separator).append(std::to_string(n));
    };
    // The fields of a row must keep the order of the ten columns declared in the header lines.
    for (std::uint32_t id = 1; text.size() < kTargetBytes; ++id) {
        field("", 100000 + id);
        field(",hero_", id);
        field(",a partner of the sect who walks the path of cultivation ", d.next(1000));
        field(",", d.next(6) + 1);
        field(",", d.next(2));
        field(",", d.next(90000) + 10000);
        text += ',';
        for (std::uint32_t i = 0, n = d.next(4) + 1; i < n; ++i) {
            // The separator goes before each value but the first, so three values come out as
            // 1200|3400|1001.
            field(i ? "|" : "", d.next(5000) + 1000);
        }
        text += ",sword|fire|elder,";
        for (std::uint32_t i = 0, n = d.next(3) + 1; i < n; ++i) {
            field(i ? "%<" : "<", d.next(8) + 1);
            field("|", d.next(20000));
            field("|", d.next(10000));
            field("|", d.next(10) + 1);
            text += '>';
        }
        field(",", d.next(100));
        text += ".5\r\n";
    }
    return text;
}

void BM_LoadData(benchmark::State& state) {
    const std::string text = generateTable();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::optional<configTable> table = loadData(text, "bench.csv");
        rows = table ? table->size() : 0;
        // The table is destroyed at the end of each pass, so the time includes releasing it as
        // well as parsing.
        benchmark::DoNotOptimize(table);
    }
    if (rows == 0) {
        state.SkipWithError("the generated table did not load");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

} // namespace
