// bench_engine.cpp: the store's load and save against plain file I/O of the same bytes, and
// the guessing operations' heap allocations (there must be none).
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/guess_game.h"
#include "engine/store_file.h"
#include "engine/word_tree.h"

// Every heap allocation of the process is counted, so a benchmark can show it makes none.
namespace {
// Times loading, decoding and saving a generated store, with bare system calls on the same bytes
// as the yardstick, and counts the heap allocations of a walk through the guessing. The benchmarks
// that need a file each make the bench folder, fill it before the timed loop and remove it at the
// end. The replaced operator new feeds this one process-wide counter, which the guessing benchmark
// reads before and after each game.
std::atomic<long> Allocations{0};
}

// The default new[] forwards here, so arrays are counted as well; direct malloc calls are not. A
// size of 0 asks for 1 byte, since malloc(0) may return null and would pass for a failure.
void* operator new(std::size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// A folder beside the build, on the same disk as the player's files would be (not tmpfs).
class TBenchDir {
public:
  TBenchDir() { fs::create_directories(FDir); }
  ~TBenchDir() { fs::remove_all(FDir); }
  std::string Store() const { return (FDir / StoreFileName).string(); }

private:
  // The path is the same for every object, so only one may live at a time: the destructor deletes
  // the whole folder, whoever filled it.
  fs::path FDir = fs::current_path() / "bench-store";
};

std::vector<std::uint8_t> FullStore(int nodes) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < nodes; ++i) {
    TWordNode n;
    n.Question.AssignUtf8("Это вопрос номер " + std::to_string(i) + "?");
    n.YesWord.AssignUtf8("да" + std::to_string(i));
    n.NoWord.AssignUtf8("нет" + std::to_string(i));
    // The nodes form a binary heap: node i has children 2i+1 (yes) and 2i+2 (no), and 0 marks a
    // missing child, as the root is nobody's child. Of 1001 nodes, 499 gets 999 and 1000, while
    // 500 would need 1001 and gets 0 twice.
    n.Parent = i == 0 ? -1 : (i - 1) / 2;
    n.YesNext = 2 * i + 1 < nodes ? 2 * i + 1 : 0;
    n.NoNext = 2 * i + 2 < nodes ? 2 * i + 2 : 0;
    const TRecord r = EncodeRecord(n);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void BM_PlainRead(benchmark::State& state) {
  TBenchDir dir;
  WriteWhole(dir.Store(), FullStore(1001));
  std::vector<std::uint8_t> buffer(1001 * RecordSize);
  for (auto _ : state) {
    const int fd = ::open(dir.Store().c_str(), O_RDWR);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it repeats until the buffer is full, the
    // file ends or an error comes.
    while (got < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n <= 0) break;
      got += std::size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_PlainRead);

void BM_LoadStoreFull(benchmark::State& state) {
  TBenchDir dir;
  WriteWhole(dir.Store(), FullStore(1001));
  TWordTree tree(dir.Store());
  for (auto _ : state) {
    tree.LoadStore();
    benchmark::DoNotOptimize(tree.NodeCount());
  }
  // Without this check, a load that stopped early would pass for a fast one.
  if (tree.NodeCount() != 1001) state.SkipWithError("not a full load");
}
BENCHMARK(BM_LoadStoreFull);

// The two parts of BM_LoadStoreFull: the store file's checked load of the bytes (link,
// regular-file and identity checks, then the read), and the record codec on 1001 records.
void BM_StoreFileLoadFull(benchmark::State& state) {
  TBenchDir dir;
  WriteWhole(dir.Store(), FullStore(1001));
  TStoreFile store(dir.Store());
  std::vector<std::uint8_t> buffer(1001 * RecordSize);
  for (auto _ : state) {
    std::size_t filled = 0;
    if (store.Load(buffer, filled) != 0 || filled != buffer.size()) state.SkipWithError("load");
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_StoreFileLoadFull);

void BM_DecodeRecordsFull(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = FullStore(1001);
  std::vector<TWordNode> nodes(1001);
  for (auto _ : state) {
    // The bytes and the nodes are both made before the loop, so only the decoding is timed, with
    // no file access.
    for (std::size_t i = 0; i < nodes.size(); ++i)
      DecodeRecord(std::span<const std::uint8_t, RecordSize>(&bytes[i * RecordSize], RecordSize),
                   nodes[i]);
    benchmark::DoNotOptimize(nodes.data());
  }
}
BENCHMARK(BM_DecodeRecordsFull);

void BM_PlainWriteSyncRename(benchmark::State& state) {
  TBenchDir dir;
  const std::vector<std::uint8_t> bytes = FullStore(1001);
  const std::string temp = dir.Store() + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
    // Renaming over the old store replaces it in one step, and the fsync before it puts the new
    // bytes on disk first.
    std::rename(temp.c_str(), dir.Store().c_str());
  }
}
// Real time is needed because the wait for the disk in fsync uses hardly any CPU time.
BENCHMARK(BM_PlainWriteSyncRename)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AppendNodeAt1000(benchmark::State& state) {
  TBenchDir dir;
  WriteWhole(dir.Store(), FullStore(1000));
  TWordTree tree(dir.Store());
  tree.LoadStore();
  for (auto _ : state) {
    // Node 999 is the last of the 1000 and has no children in FullStore's numbering, so its places
    // are free.
    tree.AppendNode("Он новый?", "новый", "старый", 999, true);
    state.PauseTiming();
    // Outside the timing, the file is cut back to 1000 records and then read again, in that order,
    // so that each timed append starts from a 1000-record file.
    if (::truncate(dir.Store().c_str(), 1000 * RecordSize) != 0) state.SkipWithError("truncate");
    tree.LoadStore();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendNodeAt1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One whole walk of a game per iteration: the host's guessing makes no heap allocation.
void BM_GuessingAllocatesNothing(benchmark::State& state) {
  TBenchDir dir;
  WriteWhole(dir.Store(), FullStore(1001));
  TWordTree tree(dir.Store());
  TGuessGame game(tree);
  game.InitGame();
  long allocations = 0;
  long steps = 0;
  for (auto _ : state) {
    // Reading the counter inside the iteration keeps the set-up and the benchmark library's own
    // allocations out of the sum.
    const long before = Allocations.load();
    game.NewGame();
    bool yes = false;
    while (game.WrongGuess()) {
      benchmark::DoNotOptimize(game.AskNextQuestion());
      // The answers alternate, beginning with yes. Along FullStore's links that path is 0, 1, 4,
      // 9, 20 and so on to 681, whose no child would be 1364, beyond the table.
      benchmark::DoNotOptimize(game.AnswerQuestion(yes = !yes));
      ++steps;
    }
    allocations += Allocations.load() - before;
  }
  state.counters["allocations"] = double(allocations);
  state.counters["questions_per_game"] = double(steps) / double(state.iterations());
  if (allocations != 0) state.SkipWithError("the guessing operations allocated");
}
BENCHMARK(BM_GuessingAllocatesNothing);

}  // namespace

BENCHMARK_MAIN();
