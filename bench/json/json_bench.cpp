// Cost of writing and reading saved records: the settings record (written on every settings
// change) and a game record with a list of skins.
#include <string>

#include <benchmark/benchmark.h>

#include "core/game_data_struct.h"
#include "core/settings_save_data.h"
#include "platform/json/json.h"

namespace {

// Times hm::json::Write and hm::json::Read on two records filled with fixed values. Settings() and
// GameData() build the records before the loops, and the read benchmarks first write a record to
// text, so their input is what the writer produces.
hm::SettingsSaveData Settings() {
    hm::SettingsSaveData settings;
    settings.IsFarHight = true;
    settings.DrawRange = 30.657f;
    settings.Sensitivity = 2.75f;
    settings.VisualChunkCount = 6;
    settings.DrawType = hm::SettingsType::High;
    settings.SensitivityType = hm::SettingsType::Medium;
    return settings;
}

hm::GameDataStruct GameData() {
    hm::GameDataStruct data;
    data.IsFirstStart = true;
    for (int i = 0; i < 20; ++i)
        data.Skins.emplace_back("Skin" + std::to_string(i), i % 4);
    data.CurrentSkinName = "Skin3";
    return data;
}

void BM_WriteSettings(benchmark::State& state) {
    const hm::SettingsSaveData settings = Settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(hm::json::Write(settings));
}
BENCHMARK(BM_WriteSettings);

void BM_ReadSettings(benchmark::State& state) {
    const std::string text = hm::json::Write(Settings());
    for (auto _ : state) {
        // A fresh record for each pass keeps values from the previous read out; its construction
        // is part of the measured time.
        hm::SettingsSaveData settings;
        benchmark::DoNotOptimize(hm::json::Read(text, settings));
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_ReadSettings);

void BM_WriteGameDataWith20Skins(benchmark::State& state) {
    const hm::GameDataStruct data = GameData();
    for (auto _ : state)
        benchmark::DoNotOptimize(hm::json::Write(data));
}
BENCHMARK(BM_WriteGameDataWith20Skins);

void BM_ReadGameDataWith20Skins(benchmark::State& state) {
    const std::string text = hm::json::Write(GameData());
    for (auto _ : state) {
        hm::GameDataStruct data;
        // The record starts empty here too, so the skin list is filled anew on each pass.
        benchmark::DoNotOptimize(hm::json::Read(text, data));
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadGameDataWith20Skins);

} // namespace

BENCHMARK_MAIN();
