// Boot and shutdown of the assembled game.
#include "app/game_runtime.h"

#include <cstdlib>

#include "app/state_dump.h"
#include "core/game_save.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/user_data_folder.h"
#include "scenes/game_scenes.h"

namespace hm {

namespace {
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value)
            return value;
    }
    return {};
}
} // namespace

GameRuntime::GameRuntime(RuntimeOptions options)
    : _dataFolder(UserDataFolder(options.dataDir)),
      _resources(options.resourceRoots.empty() ? Resources::DefaultRoots()
                                               : options.resourceRoots),
      _engine(std::make_unique<Engine>(options.seed)) {
    std::error_code ec;
    std::filesystem::create_directories(_dataFolder, ec);

    if (!options.memoryStore)
        _engine->SetStore(SqliteKeyValueStore::Open(_dataFolder / STORE_FILE_NAME));
    GameSave::SetStore(&_engine->Store());

    _localization.Load(_resources);
    _localization.AttachStore(_engine->Store(), SystemLocale());

    _analytics = std::make_unique<AnalyticsSdk>(_dataFolder, _engine->GetClock());
    _services.analytics = _analytics.get();
    RegisterGameScenes(*_engine, _services);
}

GameRuntime::~GameRuntime() {
    // Scenes go first: their components still reach the services while they are destroyed.
    _engine->Shutdown();
    _analytics.reset();
    GameSave::SetStore(nullptr);
    GameSave::ResetForTests();
}

std::string GameRuntime::DumpState() const { return DumpGameState(*_engine); }

} // namespace hm
