// text_check_bench.cpp: the Словарик's command-line work on full sizes: --check of a store of
// 1001 records (goal: under 50 ms) and a text of 1001 lines read in each code page, the code
// page named by the detector (goal: under 20 ms).
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: bench_slovarik_text [benchmark options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/code_page.h"
#include "engine/store_document.h"
#include "engine/text_form.h"
#include "slovarik/command_line.h"
#include "tests/engine/test_support.h"

namespace {

namespace fs = std::filesystem;

// 1001 lines of the text form, a tree as the game grows it: node k below (k-1)/2.
std::string FullText() {
  std::string text(TextFormHeader);
  for (int k = 0; k < TWordTree::MaxNodes; ++k) {
    const int yes = 2 * k + 1 < TWordTree::MaxNodes ? 2 * k + 1 : 0;
    const int no = 2 * k + 2 < TWordTree::MaxNodes ? 2 * k + 2 : 0;
    text += std::to_string(k) + " | Это вопрос про зверя номер " + std::to_string(k) +
            "? | ёжик " + std::to_string(k) + " | барсук " + std::to_string(k) + " | " +
            std::to_string(yes) + " | " + std::to_string(no) + " | " +
            std::to_string(k == 0 ? -1 : (k - 1) / 2) + "\n";
  }
  return text;
}

void Import(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    const TImported imported = ImportText(bytes);
    if (imported.Nodes.size() != std::size_t(TWordTree::MaxNodes)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(imported);
  }
}

void BM_ImportText1001LinesUtf8(benchmark::State& state) { Import(state, FullText()); }
void BM_ImportText1001LinesWindows1251(benchmark::State& state) { Import(state, Cp(FullText())); }
void BM_ImportText1001LinesKoi8R(benchmark::State& state) {
  Import(state, InCodePage(FullText(), TCodePage::Koi8R));
}
void BM_ImportText1001LinesCp866(benchmark::State& state) {
  Import(state, InCodePage(FullText(), TCodePage::Cp866));
}

// The detection alone, as the import asks it.
void BM_DetectCodePage1001LinesKoi8R(benchmark::State& state) {
  const std::string bytes = InCodePage(FullText(), TCodePage::Koi8R);
  for (auto _ : state) {
    const TCodePageGuess guess = DetectCodePage(bytes);
    if (guess.Page != TCodePage::Koi8R) state.SkipWithError("not KOI8-R");
    benchmark::DoNotOptimize(guess);
  }
}

// --check: the store opened and read, every record checked, the report written.
void BM_CheckStore1001Records(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "kubyrka-bench-check";
  fs::create_directories(dir);
  const std::string store = (dir / "Voprosy.vpr").string();
  {
    TStoreDocument document(store);
    document.Open();
    document.Replace(ImportText(FullText()).Nodes, false);
  }
  for (auto _ : state) {
    TStoreDocument document(store);
    document.Open(false);
    const std::string report = CheckReport(document);
    if (!report.ends_with("дерево цело, 1001 вопрос.\n")) state.SkipWithError("not sound");
    benchmark::DoNotOptimize(report);
  }
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_ImportText1001LinesUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText1001LinesWindows1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText1001LinesKoi8R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText1001LinesCp866)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectCodePage1001LinesKoi8R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckStore1001Records)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
