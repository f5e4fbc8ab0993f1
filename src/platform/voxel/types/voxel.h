// Voxel: the 6-byte record stored for every slot of a chunk.
#pragma once

#include <cstdint>

namespace hm {

// Bits of Voxel::Flags (the "flag byte" the world file stores with each run).
constexpr std::uint8_t VOXEL_ROTATION_MASK = 0x03; // rotation 0..3, quarter turns about y
constexpr std::uint8_t VOXEL_FLAG_HIDDEN = 0x04;   // not drawn (its model object shows it)
constexpr std::uint8_t VOXEL_FLAG_DYNAMIC = 0x08;  // temporarily a moving physics object
// Bits 4..7 are free for later per-voxel states; keep them zero until given a meaning.

constexpr std::uint8_t LIGHT_MAX = 15;
constexpr std::uint8_t WATER_LEVEL_MASK = 0x0F;
constexpr std::uint8_t WATER_LEVEL_FULL = 15;

// Kind 0 is the empty voxel; every other value indexes VoxelCatalogue::Kinds().
constexpr std::uint16_t EMPTY_VOXEL_KIND = 0;

struct Voxel {
    std::uint16_t Kind = EMPTY_VOXEL_KIND;
    std::uint8_t Flags = 0;
    // Low nibble: sunlight; high nibble: torch light. Derived from the world, never saved.
    std::uint8_t Light = 0;
    // Low 4 bits: water level (15 = a full water voxel); high bits free.
    std::uint8_t Water = 0;
    // Resistance points already lost to hits; 0 = undamaged.
    std::uint8_t Damage = 0;

    bool IsEmpty() const { return Kind == EMPTY_VOXEL_KIND; }
    int Rotation() const { return Flags & VOXEL_ROTATION_MASK; }
    void SetRotation(int rotation) {
        Flags = static_cast<std::uint8_t>((Flags & ~VOXEL_ROTATION_MASK) |
                                          (rotation & VOXEL_ROTATION_MASK));
    }
    int SunLight() const { return Light & 0x0F; }
    int TorchLight() const { return Light >> 4; }
    void SetSunLight(int level) {
        Light = static_cast<std::uint8_t>((Light & 0xF0) | (level & 0x0F));
    }
    void SetTorchLight(int level) {
        Light = static_cast<std::uint8_t>((Light & 0x0F) | ((level & 0x0F) << 4));
    }
    int WaterLevel() const { return Water & WATER_LEVEL_MASK; }
    void SetWaterLevel(int level) {
        Water = static_cast<std::uint8_t>((Water & ~WATER_LEVEL_MASK) | (level & WATER_LEVEL_MASK));
    }

    // Same content: kind, flags, water and damage; light is derived and not compared.
    bool IsSameContent(const Voxel& other) const {
        return Kind == other.Kind && Flags == other.Flags && Water == other.Water &&
               Damage == other.Damage;
    }
    friend bool operator==(const Voxel&, const Voxel&) = default;
};

static_assert(sizeof(Voxel) == 6, "the voxel record is part of the chunk memory budget");

} // namespace hm
