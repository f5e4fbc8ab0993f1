// GameTool: placed objects' voxel lookup, record keys and the catalogue lookup.
#include "items/game_tool.h"

#include <string>
#include <vector>

#include "items/placed_object_key.h"
#include "items/played_world.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// The scene's world is looked up again on each call and not stored, so an object created before
// the world finds it later. Callers must handle null.
VoxelWorld* GameTool::World() const {
    return _world != nullptr ? _world : GetScene().System<VoxelWorld>();
}

ItemStack GameTool::GetItemFromBase(std::string_view title) const {
    const VoxelWorld* world = World();
    return world != nullptr ? world->Catalogue().GetItemByName(title) : ItemStack::EMPTY;
}

void GameTool::SaveAll(const Scene& scene) {
    std::vector<GameTool*> tools;
    scene.FindAllComponents(tools, true);
    for (GameTool* tool : tools)
        tool->Save();
}

// Only losing focus saves. Losing focus and being paused can both happen in one switch away, so
// Save has to bear being run twice in a row.
void GameTool::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        Save();
}

void GameTool::OnApplicationPause(bool isPaused) {
    if (isPaused)
        Save();
}

// No world and no chunk give the same empty answer, so a caller cannot tell them apart.
std::optional<VoxelPlace> GameTool::FindVoxelPlace(bool createChunk) const {
    VoxelWorld* world = World();
    if (world == nullptr)
        return std::nullopt;
    const DVec3 position = world->ToWorldPosition(GetTransform().Position());
    const VoxelLocation location = world->GetVoxelIndex(position, createChunk);
    if (!location)
        return std::nullopt;
    return VoxelPlace{location.chunk->Coord(), location.voxelIndex};
}

// The documented key carries no chunk: objects at index 17 of two different chunks share it, and
// the first to read takes the record. The chunk key is tried first, so a moved or newly written
// record wins over an old one.
std::optional<std::string> GameTool::ReadRecord(std::string_view recordName,
                                                const VoxelPlace& place) {
    const std::optional<WorldIdentity> world = PlayedWorld::Get();
    if (!world)
        return std::nullopt;
    KeyValueStore& store = GetEngine().Store();
    const std::string key =
        PlacedObjectKey::InChunk(*world, recordName, place.Chunk, place.VoxelIndex);
    // Presence is tested by key, so a stored empty text counts as a record and is returned as
    // such.
    if (store.HasKey(key))
        return store.GetString(key);
    const std::string documented =
        PlacedObjectKey::Documented(*world, recordName, place.VoxelIndex);
    if (!store.HasKey(documented))
        return std::nullopt;
    std::string text = store.GetString(documented);
    // Written before the old key goes, so a stop in between loses nothing.
    store.SetString(key, text);
    store.DeleteKey(documented);
    return text;
}

// Writes under the chunk key only, replacing what was there. With no world being played the text
// is dropped without a message.
void GameTool::WriteRecord(std::string_view recordName, const VoxelPlace& place,
                           std::string_view text) {
    const std::optional<WorldIdentity> world = PlayedWorld::Get();
    if (!world)
        return;
    GetEngine().Store().SetString(
        PlacedObjectKey::InChunk(*world, recordName, place.Chunk, place.VoxelIndex), text);
}

// Copies the text and warns, nothing more: the original key stays until the next WriteRecord
// replaces it, and starting the object empty is left to the caller.
void GameTool::KeepDamagedRecord(std::string_view recordName, const VoxelPlace& place,
                                 std::string_view text, std::string_view reason) {
    const std::optional<WorldIdentity> world = PlayedWorld::Get();
    if (!world)
        return;
    KeyValueStore& store = GetEngine().Store();
    const std::string key =
        PlacedObjectKey::InChunk(*world, recordName, place.Chunk, place.VoxelIndex);
    std::string kept = key + ".corrupt";
    // Looks for the first unused name so that earlier damaged copies survive. With ".corrupt" and
    // ".corrupt.2" taken, n reaches 3 and the text goes to ".corrupt.3".
    for (int n = 2; store.HasKey(kept); ++n)
        kept = key + ".corrupt." + std::to_string(n);
    store.SetString(kept, text);
    Log::Warning("The record \"" + key + "\" does not read (" + std::string(reason) +
                 "); it is kept as \"" + kept + "\" and the object starts empty.");
}

} // namespace hm
