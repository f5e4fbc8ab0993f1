// Boot and shutdown of the assembled game.
#include "app/game_runtime.h"

#include <cstdlib>

#include "app/state_dump.h"
#include "app/tools_dump.h"
#include "app/widget_input.h"
#include "audio/sound_manager.h"
#include "chests/loot_spawn_table.h"
#include "core/game_save.h"
#include "core/pool_config.h"
#include "platform/res/data_error.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/file_key_value_store.h"
#else
#include "platform/store/sqlite_key_value_store.h"
#endif
#include "platform/store/user_data_folder.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"
#include "scenes/game_scenes.h"
#include "settings/ads_consent.h"
#include "settings/outside_links.h"
#include "ui/off_object_on_needed_game_mode.h"
#include "worlds/world_seed_generator.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
// A pool file that does not load stops the start, naming the file.
std::vector<PoolManagerEntry> LoadDataPools(const Resources& resources, std::string_view path) {
    const auto file = resources.Resolve(path);
    if (!file)
        throw DataError(std::string(path), "the file is missing");
    std::string error;
    auto entries = LoadPoolConfig(file->string(), error);
    if (!entries) {
        // The loader's message already starts with the file; keep the reason only.
        const std::string prefix = file->string() + ": ";
        if (error.rfind(prefix, 0) == 0)
            error.erase(0, prefix.size());
        throw DataError(file->string(), error);
    }
    return std::move(*entries);
}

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
      _resources(options.resourceRoots.empty() ? Resources::DefaultRoots() : options.resourceRoots),
      _engine(std::make_unique<Engine>(options.seed)) {
    std::error_code ec;
    std::filesystem::create_directories(_dataFolder, ec);
    _workers = std::make_unique<WorkerPool>();
    _engine->RegisterSystem<WorkerPool>(*_workers);
    _tweens = std::make_unique<TweenManager>(*_engine);
    _physics = std::make_unique<PhysicsWorld>(*_engine);
    _nav = std::make_unique<NavWorld>(*_engine);
    _script = std::make_unique<InputScriptPlayer>(*_engine, std::vector<ScriptEvent>{});
    _scriptToken = _engine->Phase(FramePhase::Input).Subscribe([this](const Time&) {
        _script->Apply();
        if (_deviceInput)
            _deviceInput();
    });
    _script->SetWidgetPress([this](std::string_view path) {
        return PressWidget(*_engine, path) == PressResult::Pressed;
    });
    _script->SetWidgetInput([this](const ScriptEvent& e) {
        return e.action == ScriptAction::UiType ? TypeIntoWidget(*_engine, e.text, e.value)
                                                : PickInWidget(*_engine, e.text, e.option);
    });
    _script->SetItemGive([this](std::string_view title, float quantity) {
        return GivePlayerItem(*_engine, title, quantity);
    });
    _script->SetPlayerDamage([this](int points) {
        const VoxelWorld* world = VoxelWorld::Of(_engine->ActiveScene());
        GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
        PlayerAvatar* avatar = player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
        if (avatar == nullptr)
            return false;
        avatar->Damage(points);
        return true;
    });
    _pointers = std::make_unique<PointerDispatcher>(*_engine);

    if (!options.memoryStore) {
#ifdef __EMSCRIPTEN__
        // The browser has no SQLite: one small file, copied to the page's database with the
        // world files.
        _engine->SetStore(FileKeyValueStore::Open(_dataFolder / WEB_STORE_FILE_NAME));
#else
        _engine->SetStore(SqliteKeyValueStore::Open(_dataFolder / STORE_FILE_NAME));
#endif
    }
    GameSave::SetStore(&_engine->Store());

    _localization.Load(_resources);
    _localization.AttachStore(_engine->Store(), SystemLocale());

    _analytics = std::make_unique<AnalyticsSdk>(_dataFolder, _engine->GetClock());
    _ads = std::make_unique<AdsSdk>(*_engine);
    _script->SetAdsScript([ads = _ads.get()](std::string_view what) {
        if (what == "ready" || what == "notready")
            ads->ScriptReadiness(AdType::Rewarded,
                                 what == "ready" ? AdReadiness::Ready : AdReadiness::NotReady);
        else
            ads->ScriptOutcome(AdType::Rewarded, what == "complete"     ? AdOutcome::Complete
                                                 : what == "closeearly" ? AdOutcome::CloseEarly
                                                                        : AdOutcome::FailToShow);
    });
    _review = std::make_unique<ReviewSdk>(*_engine);
    _services.localization = &_localization;
    _services.analytics = _analytics.get();
    _services.ads = _ads.get();
    _services.review = _review.get();
    _services.achievements = &_achievements;
    if (options.browserLauncher)
        _browser = Browser(options.browserLauncher);
    _services.browser = &_browser;
    _services.worldPools = LoadDataPools(_resources, "pools/World.json");
    _services.voxelCatalogue = VoxelCatalogue::Load(_resources);
    _services.worldDefinitions = WorldDefinition::LoadByType(_resources);
    _services.recipes = RecipeBook::Load(_resources, _services.voxelCatalogue);
    _services.creatures = CreatureTemplates::Load(_resources, *_services.voxelCatalogue);
    _services.mobsGenerator = MobsGeneratorSettings::Load(_resources);
    // A definition naming a kind the catalogue lacks stops the start here, not in a world.
    for (const WorldDefinition& definition : _services.worldDefinitions)
        [[maybe_unused]] const TerrainGenerator checked(definition, *_services.voxelCatalogue);
    _services.worldSeeds = WorldSeedGenerator::LoadSeedLists(_resources);
    // Loot tables are read when a creature dies; a damaged one stops the start instead, so a
    // fault in the data never waits for a hunt to show.
    [[maybe_unused]] const std::vector<LootSpawnTable> lootTables =
        LootSpawnTable::LoadAll(_resources, *_services.voxelCatalogue);
    _services.userDataFolder = _dataFolder;
    _services.resources = &_resources;
    _services.outsideLinks = std::make_shared<const OutsideLinks>(OutsideLinks::Load(_resources));
    // Until the ads gateway configures the SDK itself, the runtime does, with the player's
    // stored answer; the consent panel updates it when accepted.
    _ads->Initialize(ConsentAdsSettings(_engine->Store()));
    // Headless runs keep the silent backend the audio system starts with; the client
    // installs a device backend before its first frame.
    SoundManager::UseEngine(_engine.get());
    // The interface's mode switches read the world settings of the running world.
    OffObjectOnNeededGameMode::SetGameModeSource([] {
        const WorldSettings* settings = WorldSettings::Instance();
        return settings ? settings->Mode : GameMode::SurvivalMode;
    });
    RegisterGameScenes(*_engine, _services);
}

GameRuntime::~GameRuntime() {
    // Scenes go first: their components still reach the services while they are destroyed.
    _engine->Shutdown();
    SoundManager::UseEngine(nullptr);
    OffObjectOnNeededGameMode::SetGameModeSource({});
    _pointers.reset();
    _engine->Phase(FramePhase::Input).Unsubscribe(_scriptToken);
    _script.reset();
    _nav.reset();
    _physics.reset();
    _tweens.reset();
    // After the scenes: the world's streaming and the client's meshing have cancelled theirs.
    _engine->UnregisterSystem<WorkerPool>(*_workers);
    _workers.reset();
    _review.reset();
    _ads.reset();
    _analytics.reset();
    GameSave::SetStore(nullptr);
    GameSave::ResetForTests();
}

std::string GameRuntime::DumpState() const {
    return DumpGameState(*_engine, &_localization);
}

} // namespace hm
