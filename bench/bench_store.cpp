// Preference store costs on a real file: one committed SetInt, one GetInt, one SetString.
// allocs_per_op counts C++ heap allocations (operator new) made by the store's own code;
// SQLite's page cache uses its own malloc and is not counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "platform/store/sqlite_preference_store.h"

namespace {

// A save file in a folder of its own, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("kickback-bench-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    store_ = SqlitePreferenceStore::Open(folder_ / "prefs.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  PreferenceStore& operator*() const { return *store_; }
  PreferenceStore* operator->() const { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PreferenceStore> store_;
};

void ReportAllocations(benchmark::State& state, long before) {
  const long allocations = AllocationCount() - before;
  state.counters["allocs_per_op"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore store;
  store->SetInt("player-1 . coins", 0);
  std::int32_t coins = 0;
  const long before = AllocationCount();
  for (auto _ : state) store->SetInt("player-1 . coins", ++coins);
  ReportAllocations(state, before);
}
BENCHMARK(BM_SetIntCommitted);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  store->SetInt("player-1 . coins", 1234);
  const long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("player-1 . coins", 0));
  ReportAllocations(state, before);
}
BENCHMARK(BM_GetInt);

void BM_SetStringCommitted(benchmark::State& state) {
  BenchStore store;
  const std::string names[] = {"Ana", "Kai Nakamura-Oliveira"};  // short and past the small-string size
  int i = 0;
  const long before = AllocationCount();
  for (auto _ : state) store->SetString("player-1 . name", names[i++ & 1]);
  ReportAllocations(state, before);
}
BENCHMARK(BM_SetStringCommitted);

}  // namespace

BENCHMARK_MAIN();
