// VoxelKind: the read-only definition of one kind of voxel (grass, stone, torch, table...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/voxel/items/item_enums.h"

namespace hm {

struct ItemDefinition;

// How the renderer draws a kind; also what the world file and the queries test for.
enum class VoxelRenderType : std::uint8_t {
    Opaque = 0,      // full cube, hides the faces of its neighbours
    Cutout = 1,      // cube or crossed quads with transparent texels (leaves, glass, flowers)
    Water = 2,       // drawn in the water pass; filled by its water level
    CustomModel = 3, // drawn by its model template (tables, doors, chests); ends a saved run
};

struct VoxelSounds {
    std::string Hit;
    std::string Break;
    std::string Place;
    std::string Step;
};

// Texture names per face group; the renderer resolves them in its texture array.
struct VoxelTextures {
    std::string Top;
    std::string Side;
    std::string Bottom;
};

struct VoxelKind {
    // --- the game's fields, in their documented order ---
    ToolGroup Group = ToolGroup::None;
    std::vector<std::int32_t> SpecialDamage; // per hit, indexed by the tool's SpecialDamageIndex
    VoxelType BuildType = VoxelType::Default;
    VoxelReceivedType ReceivedType = VoxelReceivedType::Voxels;

    // --- engine fields ---
    std::string name;        // asset name (data file); the key the world file stores
    std::string title;       // display and game-logic title
    std::uint16_t Index = 0; // position in VoxelCatalogue::Kinds(); never 0 for a real kind
    std::int32_t ResistancePoints = 1; // damage a voxel takes before it breaks
    // Light lost when passing through the voxel, 0..15: 0 clear, 15 blocks all light.
    std::uint8_t Opacity = 15;
    VoxelRenderType RenderType = VoxelRenderType::Opaque;
    bool IsSolid = true;    // collides with bodies and ends a ray cast of opacity 0
    bool IsPlant = false;   // trees, flowers, grass: not counted by terrain height
    bool IsDynamic = false; // moves under physics; not written to the world file
    bool IsNotSaved = false;
    std::uint8_t LightEmission = 0; // torch light the voxel itself gives, 0..15
    std::string ModelTemplate;      // prefab path for CustomModel kinds
    VoxelSounds Sounds;
    VoxelTextures Textures;
    const ItemDefinition* Drop = nullptr; // item left when the voxel breaks; none drops nothing
    float DropQuantity = 1.0f;
    const ItemDefinition* Item = nullptr; // the item that places this kind, if any

    bool IsWater() const { return RenderType == VoxelRenderType::Water; }
    bool IsCustomModel() const { return RenderType == VoxelRenderType::CustomModel; }
    bool IsBlockingLight() const { return Opacity >= 15; }
};

} // namespace hm
