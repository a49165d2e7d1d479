// One save of a full record (write and fsync the temporary file, two renames, fsync the folder)
// and one start-up load, in a temporary data folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "persistence/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

/// A temporary data folder holding one save and its backup, removed afterwards.
class Folder {
public:
    Folder() : m_path(fs::temp_directory_path() / ("ragdrop-bench-" + std::to_string(::getpid()))) {
        Log::SetConsole(false);
        fs::remove_all(m_path);
        Storage::SetRoot(m_path.string());
    }
    ~Folder() { fs::remove_all(m_path); }

private:
    fs::path m_path;
};

void Fill(SaveData& record) {
    record.Level = 41;
    record.Gem = 5'000'000'123;
    record.NamePlayer = "Player";
    record.PlayerRank = {37, 12000};
    record.IDSkinSelected = 3;
    record.SkinDatas = {true, false, true, true, false, false, true, false, false, true};
    for (int skin = 0; skin < 10; ++skin) record.SkinAdsDatas[skin] = skin;
    record.CountSpin = 17;
}

void BM_SaveDataToDisk(benchmark::State& state) {
    Folder folder;
    SaveSystem system;
    Fill(system.saveData);
    system.SaveDataToDisk();
    for (auto _ : state) {
        ++system.saveData.Gem;
        system.SaveDataToDisk();
    }
}
BENCHMARK(BM_SaveDataToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadOrCreate(benchmark::State& state) {
    Folder folder;
    {
        SaveSystem system;
        Fill(system.saveData);
        system.SaveDataToDisk();
        system.SaveDataToDisk();
    }
    for (auto _ : state) {
        SaveSystem system;
        system.LoadOrCreate();
        benchmark::DoNotOptimize(system.saveData.Gem);
    }
}
BENCHMARK(BM_LoadOrCreate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd

BENCHMARK_MAIN();
