// Rig files: the record as written, and its check into a Rig with resolved indices.
#include "platform/model/rig.h"

#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "platform/json/json.h"

namespace hm {

namespace {

// Turns the JSON text of a rig file into a checked Rig. Parse reads the text into records of plain
// strings and number lists, whose Describe methods pair each JSON member with a field, and Convert
// then checks those records and fills the Rig. Bones are converted first, since boxes and armour
// name the bones they hang on and ReadBox looks them up in the Rig being built. The first problem
// ends the work: its message goes into the shared error string, false travels back up, and Parse
// drops the half-filled Rig.
struct BoneRecord {
    std::string Name;
    std::string Parent;
    std::string Role;
    std::vector<float> Pivot;
    std::vector<float> Rotation;

    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("Parent", Parent);
        v("Role", Role);
        v("Pivot", Pivot);
        v("Rotation", Rotation);
    }
};

// Face texture names; Side stands in for any face left empty.
struct FacesRecord {
    std::string Top;
    std::string Bottom;
    std::string Side;
    std::string Front;

    template <class V>
    void Describe(V& v) {
        v("Top", Top);
        v("Bottom", Bottom);
        v("Side", Side);
        v("Front", Front);
    }
};

// Describes entries of both Boxes and Armor; Slot is read for Armor alone.
struct BoxRecord {
    std::string Slot;
    std::string Bone;
    std::vector<float> From;
    std::vector<float> Size;
    float Inflate = 0.0f;
    std::string SkinPart;
    std::string Color;
    FacesRecord Faces;

    template <class V>
    void Describe(V& v) {
        v("Slot", Slot);
        v("Bone", Bone);
        v("From", From);
        v("Size", Size);
        v("Inflate", Inflate);
        v("SkinPart", SkinPart);
        v("Color", Color);
        v("Faces", Faces);
    }
};

struct RigRecord {
    std::string Name;
    std::string Poses;
    std::string Skin;
    float PixelSize = 0.0625f;
    float ItemSize = 0.4f;
    std::vector<BoneRecord> Bones;
    std::vector<BoxRecord> Boxes;
    std::vector<BoxRecord> Armor;

    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("Poses", Poses);
        v("Skin", Skin);
        v("PixelSize", PixelSize);
        v("ItemSize", ItemSize);
        v("Bones", Bones);
        v("Boxes", Boxes);
        v("Armor", Armor);
    }
};

// Positions match the values of BoneRole, and likewise PoseSet and ArmorSlot for the two tables
// below: Convert casts a found index straight to the enum, and BoneRoleName and ArmorSlotName
// index back. Reordering an enum or a table alone would silently change meanings.
constexpr std::array<std::string_view, 14> ROLE_NAMES = {
    "",         "Root",    "Body",          "Head",         "ArmRight",     "ArmLeft",
    "LegRight", "LegLeft", "FrontLegRight", "FrontLegLeft", "HindLegRight", "HindLegLeft",
    "Tail",     "Item",
};
constexpr std::array<std::string_view, 3> POSE_SET_NAMES = {"Body", "Hands", "Creature"};
constexpr std::array<std::string_view, ARMOR_SLOT_COUNT> SLOT_NAMES = {"Armor", "Helm", "Pants",
                                                                       "Boots"};

// Compares exactly, case included, and returns -1 for a name not in the table, which Convert
// reports as an error.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Builds the place for an error message: "Bones", 2 and "Parent" give "Bones[2].Parent".
std::string At(std::string_view list, std::size_t index, std::string_view member) {
    return std::string(list) + "[" + std::to_string(index) + "]." + std::string(member);
}

// An optional list left empty succeeds without touching `out`, so the caller's starting value
// stands; a required one fails with "found 0".
bool ReadVec3(const std::vector<float>& values, bool isOptional, Vec3& out,
              const std::string& where, std::string& error) {
    if (values.empty() && isOptional)
        return true;
    if (values.size() != 3) {
        error = where + ": expected 3 numbers, found " + std::to_string(values.size());
        return false;
    }
    out = Vec3(values[0], values[1], values[2]);
    return true;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadColor(const std::string& text, Color& out, const std::string& where, std::string& error) {
    // No colour given leaves the default white Tint in place. Returning here also means text[0]
    // below exists.
    if (text.empty())
        return true;
    const bool isShaped = text[0] == '#' && (text.size() == 7 || text.size() == 9);
    char* end = nullptr;
    // strtoul stops at the first character it can't use, so in "#12g456" `end` rests on the g
    // instead of the terminator and the text is refused.
    const unsigned long value = isShaped ? std::strtoul(text.c_str() + 1, &end, 16) : 0;
    if (!isShaped || end == nullptr || *end != '\0') {
        error = where + ": expected a colour \"#rrggbb\", found \"" + text + "\"";
        return false;
    }
    // Six digits lack alpha, so they move up a byte and get 0xFF: "#ff8000" becomes 0xff8000ff,
    // which unpacks to 1, about 0.502, 0 and alpha 1. Eight digits already hold all four bytes.
    const unsigned long rgba = text.size() == 7 ? (value << 8) | 0xFFu : value;
    out = Color{static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgba & 0xFF) / 255.0f};
    return true;
}

// Face textures are named as the texture generator names them: "chest_front", "oak_planks".
bool IsFaceName(std::string_view name) {
    // An empty name passes, because a face may be left out.
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// Fills six faces from four names. With Side "oak_planks" and Top "oak_top", the top gets
// "oak_top" and the other five "oak_planks"; with Front alone, the other five stay empty.
bool ReadFaces(const FacesRecord& record, bool hasSkinPart, const std::string& where,
               std::array<std::string, BOX_FACE_COUNT>& out, std::string& error) {
    const std::pair<const char*, const std::string*> named[] = {{"Top", &record.Top},
                                                                {"Bottom", &record.Bottom},
                                                                {"Side", &record.Side},
                                                                {"Front", &record.Front}};
    bool isAny = false;
    for (const auto& [member, value] : named) {
        if (!IsFaceName(*value)) {
            error = where + "." + member +
                    ": expected a face texture name of lower case letters, digits and '_', "
                    "found \"" +
                    *value + "\"";
            return false;
        }
        isAny = isAny || !value->empty();
    }
    // Keeps the RigBox rule that Faces and SkinPart are never both set; with a SkinPart, the code
    // below copies only empty names.
    if (isAny && hasSkinPart) {
        error = where + ": a box is painted by its SkinPart or by Faces, not both";
        return false;
    }
    const auto orSide = [&](const std::string& face) { return face.empty() ? record.Side : face; };
    out[static_cast<std::size_t>(BoxFace::Front)] = orSide(record.Front);
    out[static_cast<std::size_t>(BoxFace::Right)] = record.Side;
    out[static_cast<std::size_t>(BoxFace::Back)] = record.Side;
    out[static_cast<std::size_t>(BoxFace::Left)] = record.Side;
    out[static_cast<std::size_t>(BoxFace::Top)] = orSide(record.Top);
    out[static_cast<std::size_t>(BoxFace::Bottom)] = orSide(record.Bottom);
    return true;
}

// Shared by Boxes and Armor. The rig must already hold its bones, since the bone name is resolved
// here to an index. On failure `out` may be partly filled, and Convert discards it.
bool ReadBox(const Rig& rig, const BoxRecord& record, const std::string& where, RigBox& out,
             std::string& error) {
    out.Bone = rig.FindBone(record.Bone);
    if (out.Bone < 0) {
        error = where + "Bone: no bone named '" + record.Bone + "'";
        return false;
    }
    if (!ReadVec3(record.From, false, out.From, where + "From", error) ||
        !ReadVec3(record.Size, false, out.Size, where + "Size", error) ||
        !ReadColor(record.Color, out.Tint, where + "Color", error))
        return false;
    if (out.Size.x < 0.0f || out.Size.y < 0.0f || out.Size.z < 0.0f || record.Inflate < 0.0f) {
        error = where + "Size: sizes and Inflate may not be negative";
        return false;
    }
    out.Inflate = record.Inflate;
    out.SkinPart = record.SkinPart;
    if (!ReadFaces(record.Faces, !record.SkinPart.empty(), where + "Faces", out.Faces, error))
        return false;
    // Climbs from the box's own bone through its parents, so a hat on a child of the head bone is
    // marked too. It ends because a parent's index is lower than its child's and a root has -1.
    for (int b = out.Bone; b >= 0; b = rig.Bones[static_cast<std::size_t>(b)].Parent) {
        if (rig.Bones[static_cast<std::size_t>(b)].Role == BoneRole::Head)
            out.IsHead = true;
    }
    return true;
}

bool Convert(const RigRecord& record, Rig& rig, std::string& error) {
    rig.Name = record.Name;
    const int poses = IndexOf(POSE_SET_NAMES, record.Poses);
    if (poses < 0) {
        error =
            "Poses: expected \"Body\", \"Hands\" or \"Creature\", found \"" + record.Poses + "\"";
        return false;
    }
    rig.Poses = static_cast<PoseSet>(poses);
    rig.Skin = record.Skin;
    // Written as !(x > 0) so that NaN is refused as well as zero and negative values.
    if (!(record.PixelSize > 0.0f) || !(record.ItemSize > 0.0f)) {
        error = "PixelSize: PixelSize and ItemSize must be above 0";
        return false;
    }
    rig.PixelSize = record.PixelSize;
    rig.ItemSize = record.ItemSize;
    if (record.Bones.empty()) {
        error = "Bones: a rig needs at least one bone";
        return false;
    }
    std::unordered_set<int> roles;
    for (std::size_t i = 0; i < record.Bones.size(); ++i) {
        const BoneRecord& b = record.Bones[i];
        RigBone bone;
        bone.Name = b.Name;
        // Names can't be empty, which leaves an empty Parent free to mean a root bone; unique
        // names make later lookups unambiguous.
        if (b.Name.empty() || rig.FindBone(b.Name) >= 0) {
            error = At("Bones", i, "Name") + ": empty or repeated bone name '" + b.Name + "'";
            return false;
        }
        if (!b.Parent.empty()) {
            // The bone itself isn't in rig.Bones yet, so only earlier bones are found. This rules
            // out self-parents and loops and gives ComputePose the order it needs.
            bone.Parent = rig.FindBone(b.Parent);
            if (bone.Parent < 0) {
                error = At("Bones", i, "Parent") + ": no bone named '" + b.Parent + "' before it";
                return false;
            }
        }
        const int role = IndexOf(ROLE_NAMES, b.Role);
        if (role < 0) {
            error = At("Bones", i, "Role") + ": unknown role \"" + b.Role + "\"";
            return false;
        }
        // None, at 0, may repeat; every other role belongs to at most one bone, which makes the
        // first match in BoneOf the only one.
        if (role != 0 && !roles.insert(role).second) {
            error = At("Bones", i, "Role") + ": a second bone with the role \"" + b.Role + "\"";
            return false;
        }
        bone.Role = static_cast<BoneRole>(role);
        Vec3 rotation(0.0f);
        if (!ReadVec3(b.Pivot, true, bone.Pivot, At("Bones", i, "Pivot"), error) ||
            !ReadVec3(b.Rotation, true, rotation, At("Bones", i, "Rotation"), error))
            return false;
        bone.Rest = QuatFromEulerDegrees(rotation);
        rig.Bones.push_back(std::move(bone));
    }
    for (std::size_t i = 0; i < record.Boxes.size(); ++i) {
        RigBox box;
        if (!ReadBox(rig, record.Boxes[i], At("Boxes", i, ""), box, error))
            return false;
        rig.Boxes.push_back(std::move(box));
    }
    for (std::size_t i = 0; i < record.Armor.size(); ++i) {
        RigArmorBox armor;
        const int slot = IndexOf(SLOT_NAMES, record.Armor[i].Slot);
        if (slot < 0) {
            error = At("Armor", i, "Slot") + ": expected \"Armor\", \"Helm\", \"Pants\" or " +
                    "\"Boots\", found \"" + record.Armor[i].Slot + "\"";
            return false;
        }
        armor.Slot = static_cast<ArmorSlot>(slot);
        if (!ReadBox(rig, record.Armor[i], At("Armor", i, ""), armor.Box, error))
            return false;
        // Testing three faces covers Side too, because ReadFaces copies Side into each of them
        // that was empty: a lone Side "iron" shows up as Front "iron".
        if (!armor.Box.Faces[static_cast<std::size_t>(BoxFace::Front)].empty() ||
            !armor.Box.Faces[static_cast<std::size_t>(BoxFace::Top)].empty() ||
            !armor.Box.Faces[static_cast<std::size_t>(BoxFace::Bottom)].empty()) {
            error = At("Armor", i, "Faces") + ": armour takes its piece's colour, not faces";
            return false;
        }
        rig.Armor.push_back(std::move(armor));
    }
    return true;
}

} // namespace

// For None this gives the first bone without a role, if there is one.
int Rig::BoneOf(BoneRole role) const {
    for (std::size_t i = 0; i < Bones.size(); ++i) {
        if (Bones[i].Role == role)
            return static_cast<int>(i);
    }
    return -1;
}

// Also called by Convert while Bones is still growing, when it sees just the bones added so far.
int Rig::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < Bones.size(); ++i) {
        if (Bones[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<Rig> Rig::Parse(std::string_view text, std::string& error) {
    RigRecord record;
    if (const json::ReadResult result = json::Read(text, record); !result) {
        error = result.Error;
        return std::nullopt;
    }
    Rig rig;
    if (!Convert(record, rig, error))
        return std::nullopt;
    return rig;
}

// `role` must be one of the enum's values, as it indexes the table directly.
std::string_view BoneRoleName(BoneRole role) {
    return ROLE_NAMES[static_cast<std::size_t>(role)];
}

std::string_view ArmorSlotName(ArmorSlot slot) {
    return SLOT_NAMES[static_cast<std::size_t>(slot)];
}

} // namespace hm
