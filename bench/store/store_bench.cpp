// Cost of the SQLite store's committed sets and its gets, on a 1 KB string under one key.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/user_data_folder.h"

namespace hm {
namespace {

// A store in a fresh temporary folder that goes away with it.
class BenchStore {
public:
    // The process id keeps benchmark processes running at once apart. The folder is cleared first
    // because an earlier process with the same id may have left one. A failed open throws, so
    // Store() never dereferences null.
    BenchStore()
        : _folder(std::filesystem::temp_directory_path() /
                  ("hm-store-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        std::string reason;
        _store = SqliteKeyValueStore::TryOpen(_folder / STORE_FILE_NAME, reason);
        if (!_store)
            throw std::runtime_error("cannot open the bench store: " + reason);
    }
    ~BenchStore() {
        // Closes the database before its files are deleted.
        _store.reset();
        std::filesystem::remove_all(_folder);
    }
    KeyValueStore& Store() { return *_store; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<SqliteKeyValueStore> _store;
};

// Built once, so the timed sets do not pay for making the string.
const std::string& Value() {
    static const std::string value(1024, 'v');
    return value;
}

void BM_SetAndGet1KB(benchmark::State& state) {
    BenchStore bench;
    KeyValueStore& store = bench.Store();
    for (auto _ : state) {
        // The same key is overwritten each time, so the number of keys stays at one however long
        // the loop runs.
        store.SetString("world.Mistvale.inventory", Value());
        benchmark::DoNotOptimize(store.GetString("world.Mistvale.inventory"));
    }
}
BENCHMARK(BM_SetAndGet1KB);

void BM_Set1KB(benchmark::State& state) {
    BenchStore bench;
    KeyValueStore& store = bench.Store();
    for (auto _ : state)
        store.SetString("world.Mistvale.inventory", Value());
}
BENCHMARK(BM_Set1KB);

void BM_Get1KB(benchmark::State& state) {
    BenchStore bench;
    KeyValueStore& store = bench.Store();
    // Written once before timing starts, so the gets find a value and no write is measured.
    store.SetString("world.Mistvale.inventory", Value());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetString("world.Mistvale.inventory"));
}
BENCHMARK(BM_Get1KB);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
