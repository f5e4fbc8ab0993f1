// Reads "Voxels/*.json" and "Items/*.json" into a VoxelCatalogue and resolves their links.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/record_loader.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/detail/enum_names.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

namespace {

using detail::ParseEnumName;

// Builds the catalogue from JSON in two passes. Each file is first read into a plain record whose
// Describe pairs JSON keys with members; ToKind or ToItem then checks it and converts names to
// enumeration values through these tables. Load keeps the records, and once all kinds and items
// exist it turns the names they hold into pointers. A failure on the way leaves as a DataError, so
// no partly linked catalogue is returned.
constexpr std::pair<std::string_view, ToolGroup> TOOL_GROUPS[] = {{"None", ToolGroup::None},
                                                                  {"Shovel", ToolGroup::Shovel},
                                                                  {"Axe", ToolGroup::Axe},
                                                                  {"PickAxe", ToolGroup::PickAxe},
                                                                  {"Knife", ToolGroup::Knife}};
constexpr std::pair<std::string_view, VoxelType> VOXEL_TYPES[] = {
    {"Default", VoxelType::Default}, {"PictureOnWall", VoxelType::PictureOnWall}};
constexpr std::pair<std::string_view, VoxelReceivedType> RECEIVED_TYPES[] = {
    {"Voxels", VoxelReceivedType::Voxels},   {"Carpets", VoxelReceivedType::Carpets},
    {"Tables", VoxelReceivedType::Tables},   {"Sofas", VoxelReceivedType::Sofas},
    {"Flowers", VoxelReceivedType::Flowers}, {"None", VoxelReceivedType::None}};
constexpr std::pair<std::string_view, VoxelRenderType> RENDER_TYPES[] = {
    {"Opaque", VoxelRenderType::Opaque},
    {"Cutout", VoxelRenderType::Cutout},
    {"Water", VoxelRenderType::Water},
    {"CustomModel", VoxelRenderType::CustomModel}};
constexpr std::pair<std::string_view, WeaponCategory> WEAPON_CATEGORIES[] = {
    {"None", WeaponCategory::None},
    {"Weapon", WeaponCategory::Weapon},
    {"Bow", WeaponCategory::Bow}};
// The spelling "Standart" is what files must use, and it is also the default in ItemRecord, so the
// two strings have to change together.
constexpr std::pair<std::string_view, ActionType> ACTION_TYPES[] = {
    {"Standart", ActionType::Standart},
    {"Fishing", ActionType::Fishing},
    {"Eat", ActionType::Eat},
    {"CanBuild", ActionType::CanBuild},
    {"CanCooking", ActionType::CanCooking},
    {"MobeSpawner", ActionType::MobeSpawner}};
constexpr std::pair<std::string_view, ArmorType> ARMOR_TYPES[] = {{"None", ArmorType::None},
                                                                  {"Armor", ArmorType::Armor},
                                                                  {"Helm", ArmorType::Helm},
                                                                  {"Pants", ArmorType::Pants},
                                                                  {"Boots", ArmorType::Boots}};
constexpr std::pair<std::string_view, CookingType> COOKING_TYPES[] = {{"None", CookingType::None},
                                                                      {"Fire", CookingType::Fire},
                                                                      {"Oven", CookingType::Oven},
                                                                      {"All", CookingType::All}};
constexpr std::pair<std::string_view, ItemCategory> ITEM_CATEGORIES[] = {
    {"Voxel", ItemCategory::Voxel},
    {"Torch", ItemCategory::Torch},
    {"Model", ItemCategory::Model},
    {"General", ItemCategory::General}};
constexpr std::pair<std::string_view, PickUpMode> PICK_UP_MODES[] = {
    {"OnApproach", PickUpMode::OnApproach}, {"OnClick", PickUpMode::OnClick}};

// Wraps the catalogue's own struct to give it a Describe, which keeps the JSON keys out of
// voxel_kind.h. ToKind copies the inner value whole.
struct SoundsRecord {
    VoxelSounds value;
    template <class V>
    void Describe(V& v) {
        v("Hit", value.Hit);
        v("Break", value.Break);
        v("Place", value.Place);
        v("Step", value.Step);
    }
};

struct TexturesRecord {
    VoxelTextures value;
    template <class V>
    void Describe(V& v) {
        v("Top", value.Top);
        v("Side", value.Side);
        v("Bottom", value.Bottom);
    }
};

// The file form of a VoxelKind: enumerations and links by name.
struct VoxelKindRecord {
    // The initializers are what ToKind sees for a field that reading leaves untouched. Those of
    // the enumeration fields are parsed like text from a file, so each must be a name in its
    // table.
    std::string Group = "None";
    std::vector<std::int32_t> SpecialDamage;
    std::string BuildType = "Default";
    std::string ReceivedType = "Voxels";
    std::string title;
    std::int32_t ResistancePoints = 1;
    // Kept as a wide int so that a bad number reaches the range check. In a std::uint8_t, 260
    // would already have become 4 and passed.
    int Opacity = 15;
    std::string RenderType = "Opaque";
    bool IsSolid = true;
    bool IsPlant = false;
    bool IsDynamic = false;
    bool IsNotSaved = false;
    int LightEmission = 0;
    std::string ModelTemplate;
    SoundsRecord Sounds;
    TexturesRecord Textures;
    // The name of an item, as is Item below. Items are not loaded yet when ToKind runs, so Load
    // resolves both later; an empty string means no link.
    std::string Drop;
    float DropQuantity = 1.0f;
    std::string Item;

    template <class V>
    void Describe(V& v) {
        // The strings are the keys of the file format; renaming one affects existing data files. A
        // new field needs a member, a line here and a copy in ToKind, or a step in Load if it is a
        // link.
        v("Group", Group);
        v("SpecialDamage", SpecialDamage);
        v("BuildType", BuildType);
        v("ReceivedType", ReceivedType);
        v("title", title);
        v("ResistancePoints", ResistancePoints);
        v("Opacity", Opacity);
        v("RenderType", RenderType);
        v("IsSolid", IsSolid);
        v("IsPlant", IsPlant);
        v("IsDynamic", IsDynamic);
        v("IsNotSaved", IsNotSaved);
        v("LightEmission", LightEmission);
        v("ModelTemplate", ModelTemplate);
        v("Sounds", Sounds);
        v("Textures", Textures);
        v("Drop", Drop);
        v("DropQuantity", DropQuantity);
        v("Item", Item);
    }
};

struct PropertyRecord {
    ItemProperty value;
    template <class V>
    void Describe(V& v) {
        v("name", value.name);
        v("value", value.value);
    }
};

// The file form of an ItemDefinition. ToItem converts all of it except voxelType and
// AddAfterCookItem, which name other records and are resolved by Load.
struct ItemRecord {
    std::string WeaponType = "None";
    // Optional so that a file without a description leaves the ItemDefinition's own default in
    // place.
    std::optional<ItemDescription> Description;
    std::string ActionCategory = "Standart";
    std::string ArmorCategory = "None";
    float MaxQuantity = 64.0f;
    std::int32_t CountOccupiedVoxels = 0;
    std::string AttachTorchTemplate;
    std::optional<std::vector<std::string>> WeaponSounds;
    bool IsItemAsFuel = false;
    std::string AddAfterCookItem;
    std::string Group = "None";
    std::int32_t AddHealth = 0;
    std::int32_t AddHungry = 0;
    std::string CookingType = "None";
    float CookingTime = 0.0f;
    std::int32_t CountToCanCook = 0;
    // The default is made from the enumeration value instead of being spelled out, then parsed
    // back by ToItem through GAME_MODE_NAMES.
    std::string GameType{GameModeName(GameMode::SurvivalMode)};
    std::string MobIdInPool;
    bool IsShowAdditionalParam = false;
    std::string title;
    std::string category = "Voxel";
    std::string voxelType;
    std::string model;
    std::string icon;
    std::string iconModel;
    // A vector and not four floats, so that a wrong number of components can be counted and
    // reported. Empty means no tint was given.
    std::vector<float> tintColor;
    std::string droppedTemplate;
    std::string heldTemplate;
    std::string useSound;
    std::string pickUpSound;
    bool canBePickedUp = true;
    std::string pickUpMode = "OnApproach";
    // Keeps an absent list apart from an empty one; ToItem preserves the difference.
    std::optional<std::vector<PropertyRecord>> properties;
    int lightIntensity = 15;

    template <class V>
    void Describe(V& v) {
        v("WeaponType", WeaponType);
        v("Description", Description);
        v("ActionCategory", ActionCategory);
        v("ArmorCategory", ArmorCategory);
        v("MaxQuantity", MaxQuantity);
        v("CountOccupiedVoxels", CountOccupiedVoxels);
        v("AttachTorchTemplate", AttachTorchTemplate);
        v("WeaponSounds", WeaponSounds);
        v("IsItemAsFuel", IsItemAsFuel);
        v("AddAfterCookItem", AddAfterCookItem);
        v("Group", Group);
        v("AddHealth", AddHealth);
        v("AddHungry", AddHungry);
        v("CookingType", CookingType);
        v("CookingTime", CookingTime);
        v("CountToCanCook", CountToCanCook);
        v("GameType", GameType);
        v("MobIdInPool", MobIdInPool);
        v("IsShowAdditionalParam", IsShowAdditionalParam);
        v("title", title);
        v("category", category);
        v("voxelType", voxelType);
        v("model", model);
        v("icon", icon);
        v("iconModel", iconModel);
        v("tintColor", tintColor);
        v("droppedTemplate", droppedTemplate);
        v("heldTemplate", heldTemplate);
        v("useSound", useSound);
        v("pickUpSound", pickUpSound);
        v("canBePickedUp", canBePickedUp);
        v("pickUpMode", pickUpMode);
        v("properties", properties);
        v("lightIntensity", lightIntensity);
    }
};

// Accepts both ends, so 0 and 15 pass while -1 and 16 throw. That makes the callers' casts to
// std::uint8_t lossless. The message names the field only; Load adds the file's path.
int CheckedNibble(std::string_view field, int value) {
    if (value < 0 || value > 15)
        throw std::runtime_error(std::string(field) + ": " + std::to_string(value) +
                                 " is outside 0..15");
    return value;
}

// Converts and checks everything in a kind record that needs no other record. Drop and Item stay
// null for Load to link, and Index is set by AddKind. Errors are thrown as std::runtime_error for
// Load to wrap.
VoxelKind ToKind(const VoxelKindRecord& r, const std::string& name) {
    VoxelKind kind;
    kind.Group = ParseEnumName("Group", r.Group, TOOL_GROUPS);
    kind.SpecialDamage = r.SpecialDamage;
    kind.BuildType = ParseEnumName("BuildType", r.BuildType, VOXEL_TYPES);
    kind.ReceivedType = ParseEnumName("ReceivedType", r.ReceivedType, RECEIVED_TYPES);
    kind.name = name;
    kind.title = r.title;
    if (r.ResistancePoints < 0 || r.ResistancePoints > 255)
        throw std::runtime_error("ResistancePoints: " + std::to_string(r.ResistancePoints) +
                                 " is outside 0..255");
    kind.ResistancePoints = r.ResistancePoints;
    kind.Opacity = static_cast<std::uint8_t>(CheckedNibble("Opacity", r.Opacity));
    kind.RenderType = ParseEnumName("RenderType", r.RenderType, RENDER_TYPES);
    kind.IsSolid = r.IsSolid;
    kind.IsPlant = r.IsPlant;
    kind.IsDynamic = r.IsDynamic;
    kind.IsNotSaved = r.IsNotSaved;
    kind.LightEmission = static_cast<std::uint8_t>(CheckedNibble("LightEmission", r.LightEmission));
    kind.ModelTemplate = r.ModelTemplate;
    kind.Sounds = r.Sounds.value;
    kind.Textures = r.Textures.value;
    kind.DropQuantity = r.DropQuantity;
    return kind;
}

// The counterpart of ToKind for items. voxelType and AddAfterCookItem are still null in the
// result, since the records they name may not have been added yet.
ItemDefinition ToItem(const ItemRecord& r, const std::string& name) {
    ItemDefinition item;
    item.WeaponType = ParseEnumName("WeaponType", r.WeaponType, WEAPON_CATEGORIES);
    if (r.Description)
        item.Description = *r.Description;
    item.ActionCategory = ParseEnumName("ActionCategory", r.ActionCategory, ACTION_TYPES);
    item.ArmorCategory = ParseEnumName("ArmorCategory", r.ArmorCategory, ARMOR_TYPES);
    // A stack holds at least one of its item; 0 or less would make every pick-up a loss.
    if (!(r.MaxQuantity >= 1.0f))
        throw std::runtime_error("MaxQuantity: " + std::to_string(r.MaxQuantity) +
                                 " is not at least 1");
    // The negated comparison above also rejects NaN, which a plain "less than 1" test would let
    // through.
    item.MaxQuantity = r.MaxQuantity;
    item.CountOccupiedVoxels = r.CountOccupiedVoxels;
    item.AttachTorchTemplate = r.AttachTorchTemplate;
    item.WeaponSounds = r.WeaponSounds;
    item.IsItemAsFuel = r.IsItemAsFuel;
    item.Group = ParseEnumName("Group", r.Group, TOOL_GROUPS);
    item.AddHealth = r.AddHealth;
    item.AddHungry = r.AddHungry;
    item.CookingType = ParseEnumName("CookingType", r.CookingType, COOKING_TYPES);
    item.CookingTime = r.CookingTime;
    item.CountToCanCook = r.CountToCanCook;
    item.GameType = ParseEnumName("GameType", r.GameType, GAME_MODE_NAMES);
    item.MobIdInPool = r.MobIdInPool;
    item.IsShowAdditionalParam = r.IsShowAdditionalParam;
    // Saves and stacks name an item by its title: without one it could never be saved.
    if (r.title.empty())
        throw std::runtime_error("title: missing or empty");
    item.title = r.title;
    item.category = ParseEnumName("category", r.category, ITEM_CATEGORIES);
    item.model = r.model;
    item.icon = r.icon;
    item.iconModel = r.iconModel;
    // An empty list keeps the ItemDefinition's default tint. Any other length than 4 has to throw
    // before the indexing below, which would otherwise read past the end of a shorter list.
    if (!r.tintColor.empty()) {
        if (r.tintColor.size() != 4)
            throw std::runtime_error("tintColor: expected 4 numbers (r, g, b, a), found " +
                                     std::to_string(r.tintColor.size()));
        item.tintColor = {r.tintColor[0], r.tintColor[1], r.tintColor[2], r.tintColor[3]};
    }
    item.droppedTemplate = r.droppedTemplate;
    item.heldTemplate = r.heldTemplate;
    item.useSound = r.useSound;
    item.pickUpSound = r.pickUpSound;
    item.canBePickedUp = r.canBePickedUp;
    item.pickUpMode = ParseEnumName("pickUpMode", r.pickUpMode, PICK_UP_MODES);
    if (r.properties) {
        // Created before the loop so that an empty list in the file becomes an empty list in the
        // item, not an absent one.
        item.properties.emplace();
        for (const PropertyRecord& p : *r.properties)
            item.properties->push_back(p.value);
    }
    // Shares the 0..15 check with the voxel light fields, so the narrowing cast cannot change the
    // value.
    item.lightIntensity =
        static_cast<std::uint8_t>(CheckedNibble("lightIntensity", r.lightIntensity));
    item.name = name;
    return item;
}

} // namespace

// Works in a fixed order: read the texts, add kinds, add items, then link. Links come last because
// a kind may name an item and an item may name a kind or a later item. The first error throws and
// the unfinished catalogue is released with its shared_ptr.
std::shared_ptr<const VoxelCatalogue> VoxelCatalogue::Load(const Resources& resources) {
    // Held as non-const while records are added and linked; the return converts it to a pointer to
    // const. Its constructor has already added kind 0.
    auto catalogue = std::make_shared<VoxelCatalogue>();

    // Text records first, so link errors can name the file that holds the bad link.
    const std::vector<TextRecord> kindFiles = resources.ReadRecords(VOXEL_FOLDER);
    const std::vector<TextRecord> itemFiles = resources.ReadRecords(ITEM_FOLDER);
    // At most 65534 files pass. With the empty kind that makes 65535 kinds, indexed 0 to 65534, so
    // the 16-bit index given by AddKind cannot wrap.
    if (kindFiles.size() >= 0xFFFF)
        throw DataError(std::string(VOXEL_FOLDER), "more voxel kinds than a voxel can index");

    std::vector<VoxelKindRecord> kindRecords;
    for (const TextRecord& file : kindFiles) {
        // A fresh record for each file, so values from the previous file cannot stand in for
        // missing keys.
        VoxelKindRecord record;
        if (const json::ReadResult result = json::Read(file.Text, record); !result)
            throw DataError(file.FilePath.string(), result.Error);
        // ToKind knows the field but not the file, so its exception is rethrown here with the path
        // added.
        try {
            catalogue->AddKind(ToKind(record, file.Name));
        } catch (const std::exception& error) {
            throw DataError(file.FilePath.string(), error.what());
        }
        // Keeps the link names for the second pass. One record is pushed per file, so
        // kindRecords[k] and kindFiles[k] belong together; skipping a file would break this
        // pairing and the kind numbering below.
        kindRecords.push_back(std::move(record));
    }

    std::vector<ItemRecord> itemRecords;
    // try_emplace leaves an existing entry alone, so on a duplicate the error can name both the
    // current file and the first one with that title. Titles are compared exactly, so a difference
    // in case makes them distinct.
    std::map<std::string, std::string, std::less<>> titleFiles; // title -> the file that has it
    for (const TextRecord& file : itemFiles) {
        ItemRecord record;
        if (const json::ReadResult result = json::Read(file.Text, record); !result)
            throw DataError(file.FilePath.string(), result.Error);
        try {
            catalogue->AddItem(ToItem(record, file.Name));
        } catch (const std::exception& error) {
            throw DataError(file.FilePath.string(), error.what());
        }
        // Two items of one title would load from a save as whichever comes first.
        if (const auto [at, added] = titleFiles.try_emplace(record.title, file.FilePath.string());
            !added)
            throw DataError(file.FilePath.string(),
                            "title: \"" + record.title + "\" is also the title of " + at->second);
        // Moved only after the title check has used record.title; the map holds its own copy of
        // the title.
        itemRecords.push_back(std::move(record));
    }

    // Links. Kind 0 is the built-in empty kind, so file k is kind k + 1.
    for (std::size_t k = 0; k < kindRecords.size(); ++k) {
        // Goes to the private vector because Kind() gives const access only. For example, the
        // third file has k = 2 and is _kinds[3].
        VoxelKind& kind = *catalogue->_kinds[k + 1];
        const VoxelKindRecord& record = kindRecords[k];
        const std::string path = kindFiles[k].FilePath.string();
        // No name leaves the pointer null, which means the kind drops nothing; a name that is not
        // found is an error.
        if (!record.Drop.empty()) {
            kind.Drop = catalogue->FindItem(record.Drop);
            if (kind.Drop == nullptr)
                throw DataError(path, "Drop: no item named \"" + record.Drop + "\"");
        }
        // Explicit links must be set for all kinds before the item loop below, which fills in only
        // those still null.
        if (!record.Item.empty()) {
            kind.Item = catalogue->FindItem(record.Item);
            if (kind.Item == nullptr)
                throw DataError(path, "Item: no item named \"" + record.Item + "\"");
        }
    }
    // Items have no built-in first record, so item i comes from file i without the offset used for
    // kinds.
    for (std::size_t i = 0; i < itemRecords.size(); ++i) {
        ItemDefinition& item = *catalogue->_itemRecords[i];
        const ItemRecord& record = itemRecords[i];
        const std::string path = itemFiles[i].FilePath.string();
        if (!record.voxelType.empty()) {
            item.voxelType = catalogue->FindKind(record.voxelType);
            // FindKind can also return the built-in "Empty" kind, so that one is turned away with
            // the same message as an unknown name: an item cannot place emptiness.
            if (item.voxelType == nullptr || item.voxelType->Index == EMPTY_VOXEL_KIND)
                throw DataError(path,
                                "voxelType: no voxel kind named \"" + record.voxelType + "\"");
            // A kind without its own "Item" link is placed by the first item naming it.
            VoxelKind& kind = *catalogue->_kinds[item.voxelType->Index];
            // If items A and B, in that file order, both name a kind without an "Item", the kind
            // points to A. B still keeps its own voxelType link to the kind, so the relation need
            // not hold in both directions.
            if (kind.Item == nullptr)
                kind.Item = &item;
        }
        if (!record.AddAfterCookItem.empty()) {
            // All items are in place by now, so the name may refer to an item earlier or later in
            // file order. The stored pointer stays good as long as the catalogue lives, since
            // records are not moved.
            item.AddAfterCookItem = catalogue->FindItem(record.AddAfterCookItem);
            if (item.AddAfterCookItem == nullptr)
                throw DataError(path, "AddAfterCookItem: no item named \"" +
                                          record.AddAfterCookItem + "\"");
        }
    }
    return catalogue;
}

} // namespace hm
