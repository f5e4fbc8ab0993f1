// Rig: the bones and boxes of one box model as data (data/Models/*.json), checked and with
// names resolved to indices, so the poser and the renderer never search by name per frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace hm {

// What the poser does with a bone. A rig may leave out any role it has no use for.
enum class BoneRole : std::int32_t {
    None = 0,
    Root,     // the whole model; death tips it over
    Body,     // the torso; crouching leans it
    Head,     // hidden with the head in the first-person view
    ArmRight, // swings with walking, attacks (also a bird's right wing)
    ArmLeft,
    LegRight, // two-legged walking
    LegLeft,
    FrontLegRight, // four-legged walking: front right moves with hind left
    FrontLegLeft,
    HindLegRight,
    HindLegLeft,
    Tail,
    Item, // where a held item sits
};

// Which animator parameters pose the rig.
enum class PoseSet : std::int32_t {
    Body,     // the player in third person: "Forward", "Turn", "Jump", "OnGround", ...
    Hands,    // the first-person arm: "IsRun", "IsIdle", "IsJump", "RunSpeed", ...
    Creature, // "IsIdle", "IsWalk", "IsRun", "IsAttack", "IsDie"
};

// The armour slots a player rig dresses, in ArmorType's order less None.
enum class ArmorSlot : std::int32_t { Armor = 0, Helm = 1, Pants = 2, Boots = 3 };
constexpr int ARMOR_SLOT_COUNT = 4;

struct RigBone {
    std::string Name;
    int Parent = -1; // always an earlier bone, so a pass in order has every parent ready
    BoneRole Role = BoneRole::None;
    Vec3 Pivot{0.0f};                  // model space at rest, in rig pixels
    Quat Rest{1.0f, 0.0f, 0.0f, 0.0f}; // turned about the pivot before any animation
};

// Faces of a box, in the skin layout's order.
enum class BoxFace : std::int32_t { Front = 0, Right, Back, Left, Top, Bottom };
constexpr int BOX_FACE_COUNT = 6;

struct RigBox {
    int Bone = 0;
    Vec3 From{0.0f}; // model space at rest, in rig pixels
    Vec3 Size{1.0f};
    float Inflate = 0.0f; // grown by this on every side, texture unchanged (hats, wool)
    std::string SkinPart; // the skin layout's part; empty draws the flat colour
    // Voxel face textures by BoxFace, each spread over its whole face; an empty one draws the
    // flat colour (Tint). Never set together with SkinPart.
    std::array<std::string, BOX_FACE_COUNT> Faces;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool IsHead = false; // on the head bone or below it: hidden with the head
};

struct RigArmorBox {
    ArmorSlot Slot = ArmorSlot::Armor;
    RigBox Box;
};

struct Rig {
    std::string Name;
    PoseSet Poses = PoseSet::Creature;
    std::string Skin;          // default skin picture name; empty = flat colours
    float PixelSize = 0.0625f; // blocks per rig pixel
    float ItemSize = 0.4f;     // a held item's size, in blocks
    std::vector<RigBone> Bones;
    std::vector<RigBox> Boxes;
    std::vector<RigArmorBox> Armor;

    // -1 when the rig has no bone of that role.
    int BoneOf(BoneRole role) const;
    int FindBone(std::string_view name) const;

    // Reads a rig file's text. On failure returns nullopt and sets `error` to what is wrong and
    // where ("Bones[2].Parent: no bone named 'Torso' before it").
    static std::optional<Rig> Parse(std::string_view text, std::string& error);
};

std::string_view BoneRoleName(BoneRole role);
std::string_view ArmorSlotName(ArmorSlot slot);

} // namespace hm
