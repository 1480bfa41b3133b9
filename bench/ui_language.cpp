// A keyed text with two arguments from a 10,000-row key table, against the least the same answer
// needs: a plain hash map from key to the English text and one standard formatting call (snprintf
// on the same text with printf placeholders). A second reference keeps the hash map but uses the
// client's own composite formatter, which separates the manager's cost from the formatter's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchMain.h"
#include "config/ConfSchema.h"
#include "config/tables/ConfKey.h"
#include "engine/Format.h"
#include "tablepack/TableWriter.h"
#include "ui/LanguageManager.h"

namespace {

constexpr int kRows = 10000;

std::string keyOf(int i) { return "UI_Bench_Key_" + std::to_string(i); }

struct KeyTable {
    std::unordered_map<std::string, std::string> composite, printf;
    std::vector<std::string> keys;
    KeyTable() {
        std::string source = "sn";
        const auto* schema = ConfSchema::Find("Key");
        for (std::size_t c = 1; c < schema->columns.size(); ++c) source += "\t" + std::string(schema->columns[c].name);
        for (int i = 0; i < kRows; ++i) {
            std::string english = "Level {0} reached: {1} gems added " + std::to_string(i);
            source += "\n" + keyOf(i) + "\t中文\t" + english;
            for (std::size_t c = 3; c < schema->columns.size(); ++c) source += "\tother";
            composite[keyOf(i)] = english;
            printf[keyOf(i)] = "Level %d reached: %d gems added " + std::to_string(i);
            keys.push_back(keyOf(i));
        }
        auto bytes = tablepack::EncodeSource(*schema, source);
        ConfKey::OnLoadFile(std::string(ConfKey::FileName), &bytes);
        LanguageManager::PlayerModelLanguageSetting.Install([] { return std::string("English"); });
    }
    const std::string& key(std::size_t n) const { return keys[(n * 7919) % keys.size()]; }
};

KeyTable& table() {
    static KeyTable t;
    return t;
}

void GetLanguageText_Formatted(benchmark::State& state) {
    KeyTable& t = table();
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::Instance().GetLanguageText(t.key(n++), 12, 340));
}
BENCHMARK(GetLanguageText_Formatted);

void Reference_HashMapAndSnprintf(benchmark::State& state) {
    KeyTable& t = table();
    std::size_t n = 0;
    char buffer[256];
    for (auto _ : state) {
        const std::string& format = t.printf.find(t.key(n++))->second;
        int len = std::snprintf(buffer, sizeof buffer, format.c_str(), 12, 340);
        benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(len)));
    }
}
BENCHMARK(Reference_HashMapAndSnprintf);

void Reference_HashMapAndCompositeFormat(benchmark::State& state) {
    KeyTable& t = table();
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format(t.composite.find(t.key(n++))->second, 12, 340));
}
BENCHMARK(Reference_HashMapAndCompositeFormat);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter(
        {{"GetLanguageText_Formatted", "GetLanguageText", "Reference_HashMapAndCompositeFormat",
          "hash map and composite formatter", false},
         {"GetLanguageText_Formatted", "GetLanguageText", "Reference_HashMapAndSnprintf", "hash map and snprintf", false}});
    return bench::RunWithRatio(argc, argv, reporter);
}
