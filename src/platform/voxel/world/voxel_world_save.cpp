// Saving and loading the living world: the VoxelWorld operations, the runtime's file session
// and the hooks that put dropped items and model placements into the chunks' further data.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"

namespace hm {

namespace {

// A saved pose the game could have made: finite, on a voxel position, and no rotation wound up
// past any sensible number of turns. 1e30 is as much damage as NaN.
constexpr float POSE_POSITION_LIMIT = 1.0e9f;
constexpr float POSE_ANGLE_LIMIT = 1.0e6f;

bool IsWithin(const Vec3& v, float limit) {
    return std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit;
}

bool IsSanePose(const WorldFileHeader& header) {
    return IsWithin(header.CharacterPosition, POSE_POSITION_LIMIT) &&
           IsWithin(header.CharacterRotation, POSE_ANGLE_LIMIT) &&
           IsWithin(header.CameraRotation, POSE_ANGLE_LIMIT);
}

// Writes the form ParseOffset reads, with nine significant digits: (0.25, 0, -1.5) becomes "0.25 0
// -1.5". A number takes at most 16 characters in this format, so three with their blanks fit the
// buffer.
std::string FormatOffset(const DVec3& offset) {
    char text[96];
    std::snprintf(text, sizeof text, "%.9g %.9g %.9g", offset.x, offset.y, offset.z);
    return text;
}

// Three numbers separated by blanks; false for anything else.
bool ParseOffset(const std::string& text, DVec3& out) {
    const char* p = text.c_str();
    double values[3];
    for (double& value : values) {
        char* end = nullptr;
        value = std::strtod(p, &end);
        // strtod leaves end at its starting point when it finds no number, which also covers text
        // that ends too early.
        if (end == p)
            return false;
        p = end;
    }
    while (*p == ' ')
        ++p;
    if (*p != '\0')
        return false;
    out = {values[0], values[1], values[2]};
    return true;
}

// One step along one axis: the only directions a torch can lean from.
bool IsUnitAxis(const DVec3& v) {
    const double sum = std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
    return sum == 1.0 &&
           (v.x == std::trunc(v.x) && v.y == std::trunc(v.y) && v.z == std::trunc(v.z));
}

} // namespace

// Gives false while no runtime is attached, that is before the runtime's Awake and after its
// OnDestroy. LoadGame does the same.
bool VoxelWorld::SaveGame() {
    return _runtime != nullptr && _runtime->Save();
}

bool VoxelWorld::LoadGame(bool firstLoad, bool keepPosition) {
    return _runtime != nullptr && _runtime->Load(firstLoad, keepPosition);
}

void VoxelWorldRuntime::InstallFileHooks() {
    WorldFileChunkHooks& hooks = _file.Hooks();
    hooks.CollectDroppedItems = [this](const WorldChunk& chunk,
                                       std::vector<DroppedItemState>& out) {
        for (ItemDrop* drop : DropsIn(chunk)) {
            const DVec3 position = _world->ToWorldPosition(drop->GetTransform().Position());
            out.push_back({drop->Stack.item, Vec3(position), drop->Stack.quantity});
        }
    };
    hooks.PlaceDroppedItems = [this](WorldChunk& chunk, std::span<const DroppedItemState> items) {
        // A second load of the same world replaces what lies in the chunk.
        for (ItemDrop* drop : DropsIn(chunk))
            GetEngine().Destroy(drop->GetGameObject());
        for (const DroppedItemState& item : items)
            if (item.Item != nullptr)
                CreateDrop(*item.Item, item.Quantity, DVec3(item.Position), Vec3(0.0f),
                           ItemDrop::PICK_UP_DELAY);
    };
    hooks.CollectProperties = [this](const WorldChunk& chunk,
                                     std::vector<VoxelPropertyRecord>& out) {
        for (const auto& [slot, offset] : _modelOffsets)
            if (slot.Coord == chunk.Coord())
                out.push_back({static_cast<std::int16_t>(slot.Index),
                               std::string(MODEL_OFFSET_PROPERTY), FormatOffset(offset)});
        for (const auto& [slot, support] : _torchSupports)
            if (slot.Coord == chunk.Coord())
                out.push_back({static_cast<std::int16_t>(slot.Index),
                               std::string(TORCH_SUPPORT_PROPERTY), FormatOffset(DVec3(support))});
        for (const auto& [slot, records] : _extraProperties)
            if (slot.Coord == chunk.Coord())
                out.insert(out.end(), records.begin(), records.end());
        // The maps have no order of their own; slot order makes every save of the same
        // world the same bytes.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.VoxelIndex < b.VoxelIndex; });
    };
    hooks.ApplyProperties = [this](WorldChunk& chunk,
                                   std::span<const VoxelPropertyRecord> records) {
        std::erase_if(_modelOffsets, [&](const auto& e) { return e.first.Coord == chunk.Coord(); });
        std::erase_if(_torchSupports,
                      [&](const auto& e) { return e.first.Coord == chunk.Coord(); });
        std::erase_if(_extraProperties,
                      [&](const auto& e) { return e.first.Coord == chunk.Coord(); });
        for (const VoxelPropertyRecord& record : records) {
            const VoxelSlot slot{chunk.Coord(), record.VoxelIndex};
            DVec3 offset;
            if (record.Name == MODEL_OFFSET_PROPERTY && ParseOffset(record.Value, offset))
                _modelOffsets[slot] = offset;
            else if (record.Name == TORCH_SUPPORT_PROPERTY && ParseOffset(record.Value, offset) &&
                     IsUnitAxis(offset))
                _torchSupports[slot] = IVec3(offset);
            else
                _extraProperties[slot].push_back(record);
        }
        // The last hook of a loaded chunk: its voxels and lights are in, so its models can be.
        RebuildModels(chunk);
    };
    hooks.BeforeApplyChunks = [this](std::span<const ChunkCoord> coords) {
        for (const ChunkCoord& coord : coords) {
            WorldChunk* chunk = _world->GetChunk(coord);
            if (chunk == nullptr || chunk->IsModified)
                continue;
            DestroyModels(*chunk);
            _world->RemoveChunk(coord);
        }
    };
}

bool VoxelWorldRuntime::Save() {
    if (_world == nullptr || _world->SaveFileName.empty())
        return false;
    if (_isSaveHeld) {
        Log::Warning("world file: \"" + _world->SaveFileName +
                     "\" is not saved before its file has been loaded");
        return false;
    }
    FixDynamicVoxels();
    // Items are saved with the chunk they lie in, and only modified chunks are written.
    for (ItemDrop* drop : Drops()) {
        const DVec3 position = _world->ToWorldPosition(drop->GetTransform().Position());
        // A drop that is no place (NaN) has no chunk; asking for one would make a chunk at the
        // edge of the integer range.
        if (!(std::abs(position.x) <= POSE_POSITION_LIMIT &&
              std::abs(position.y) <= POSE_POSITION_LIMIT &&
              std::abs(position.z) <= POSE_POSITION_LIMIT))
            continue;
        if (WorldChunk* chunk = _world->GetOrCreateChunk(position))
            chunk->IsModified = true;
    }
    WorldFileHeader header;
    if (GameObject* player = _world->PlayerObject.Get()) {
        const Transform& transform = player->GetTransform();
        header.CharacterPosition = Vec3(_world->ToWorldPosition(transform.Position()));
        header.CharacterRotation = transform.Rotation() == _loadedCharacterRotation
                                       ? _loadedCharacterEuler
                                       : transform.EulerAngles();
    }
    if (GameObject* camera = _world->MainCamera.Get()) {
        const Transform& transform = camera->GetTransform();
        header.CameraRotation = transform.LocalRotation() == _loadedCameraRotation
                                    ? _loadedCameraEuler
                                    : transform.LocalEulerAngles();
    }
    if (!IsSanePose(header)) {
        // Writing it would make the next load refuse the whole file; the old save stays instead.
        _lastSave = {};
        _lastSave.File.Problem = WorldFileProblem::Make(
            WORLD_FILE_SAVE_FAILED_KEY, WORLD_FILE_SAVE_FAILED_TEXT,
            "world file: \"" + _world->SaveFileName +
                "\": the character's position or rotation is not a finite pose, so the save "
                "was refused and the previous file kept");
        Log::Error(_lastSave.File.Problem.Detail);
        _world->OnWorldFileProblem.Raise(_lastSave.File.Problem);
        return false;
    }
    std::vector<CustomDataEntry> custom;
    _world->OnCustomSave.Raise(custom);
    _lastSave =
        _file.Save(*_world, GetScene(), CurrentMode(), _world->SaveFileName, header, custom);
    if (!_lastSave.IsOk())
        _world->OnWorldFileProblem.Raise(_lastSave.File.Problem);
    return _lastSave.IsOk();
}

bool VoxelWorldRuntime::Load(bool /*firstLoad*/, bool keepPosition) {
    if (_world == nullptr)
        return false;
    _isSaveHeld = false;
    _lastLoad = _file.Load(*_world, GetEngine(), GetScene(), CurrentMode(), _world->SaveFileName,
                           _world->GetWorldDefinition().Name);
    if (!_lastLoad.Problem.IsEmpty())
        _world->OnWorldFileProblem.Raise(_lastLoad.Problem);
    if (!_lastLoad.IsLoaded())
        return false;
    for (const CustomDataEntry& entry : _lastLoad.CustomData)
        _world->OnCustomLoad.Raise(entry);
    const WorldFileHeader& header = _lastLoad.Header;
    if (!keepPosition && !IsSanePose(header)) {
        // The voxels are sound and stay; only the pose is damage, so the player starts where a
        // new world would put them.
        Log::Warning("world file: \"" + _world->SaveFileName +
                     "\": the saved character pose is not a place in the world; the player "
                     "starts at the spawn");
        keepPosition = true;
    }
    if (GameObject* player = _world->PlayerObject.Get(); player != nullptr && !keepPosition) {
        Transform& transform = player->GetTransform();
        transform.SetPosition(_world->ToScenePosition(DVec3(header.CharacterPosition)));
        transform.SetEulerAngles(header.CharacterRotation);
        _loadedCharacterEuler = header.CharacterRotation;
        _loadedCharacterRotation = transform.Rotation();
        if (Rigidbody* body = player->GetComponent<Rigidbody>())
            body->MovePosition(transform.Position());
    }
    if (GameObject* camera = _world->MainCamera.Get(); camera != nullptr && !keepPosition) {
        Transform& transform = camera->GetTransform();
        transform.SetLocalEulerAngles(header.CameraRotation);
        _loadedCameraEuler = header.CameraRotation;
        _loadedCameraRotation = transform.LocalRotation();
    }
    _world->_isSavedFileLoaded = true;
    _world->OnGameLoaded.Raise();
    return true;
}

} // namespace hm
