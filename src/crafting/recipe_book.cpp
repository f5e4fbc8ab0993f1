// RecipeBook: the file form of a recipe, its checks, and the links to the item catalogue.
#include "crafting/recipe_book.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

namespace {

// Turns the recipe files of the four section folders into checked recipes linked to the item
// catalogue. Load walks the folders and has json::Read fill a RecipeRecord; ToRecipe then checks
// and converts it, and Add files the result under its section. The helpers throw exceptions that
// name the offending field, and Load rethrows them as DataError with the file's path. Recipes hold
// plain pointers to items obtained from the catalogue, which the book shares ownership of.
struct IngredientRecord {
    std::string Item;
    std::int32_t NeedCount = 0;

    template <class V>
    void Describe(V& v) {
        v("Item", Item);
        v("NeedCount", NeedCount);
    }
};

// The file form: enumerations by member name, items by asset name. Without "RecipeDesc" the
// product's description is shown, without "Icon" the product's icon.
struct RecipeRecord {
    // Only a cross-check: the folder decides the section, and a name given here has to agree with
    // it.
    std::optional<std::string> SectionType;
    std::string Icon;
    std::string IconTemplate;
    std::optional<ItemDescription> RecipeDesc;
    std::vector<IngredientRecord> Ingredients;
    // Optional, so that no second set and an empty second set stay distinct; ToRecipe carries the
    // difference over.
    std::optional<std::vector<IngredientRecord>> AlternativeIngredients;
    float CraftTime = 0.0f;
    float BenchCraftTime = 0.0f;
    std::string ItemToAdd;
    std::int32_t CountItemAdd = 1;
    // Goes through ParseName like text from a file, so the default has to be one of RECEIPT_NAMES.
    std::string Receipt = "Free";
    std::int32_t VideoCost = 0;
    std::int32_t DayToOpenGift = 0;
    bool IsNeedViewWeaponDescription = false;

    // Pairs each key of the file with the member it belongs to; a new field needs a line here as
    // well as in ToRecipe.
    template <class V>
    void Describe(V& v) {
        v("SectionType", SectionType);
        v("Icon", Icon);
        v("IconTemplate", IconTemplate);
        v("RecipeDesc", RecipeDesc);
        v("Ingredients", Ingredients);
        v("AlternativeIngredients", AlternativeIngredients);
        v("CraftTime", CraftTime);
        v("BenchCraftTime", BenchCraftTime);
        v("ItemToAdd", ItemToAdd);
        v("CountItemAdd", CountItemAdd);
        v("Receipt", Receipt);
        v("VideoCost", VideoCost);
        v("DayToOpenGift", DayToOpenGift);
        v("IsNeedViewWeaponDescription", IsNeedViewWeaponDescription);
    }
};

// BackPack has no entry, so a file naming it is refused like any unknown name.
constexpr std::pair<std::string_view, InventorySection> SECTION_NAMES[] = {
    {"Build", InventorySection::Build},
    {"Armor", InventorySection::Armor},
    {"TreatedResources", InventorySection::TreatedResources},
    {"Voxel", InventorySection::Voxel}};
constexpr std::pair<std::string_view, ReceiptType> RECEIPT_NAMES[] = {
    {"Free", ReceiptType::Free}, {"Premium", ReceiptType::Premium}, {"Gift", ReceiptType::Gift}};

// The daily gifts run over seven days.
constexpr int LAST_GIFT_DAY = 7;

// Matches the exact spelling, case included, and collects the names it passes for the error text.
// "armor" as a SectionType fails with: SectionType: "armor" is not one of Build, Armor,
// TreatedResources, Voxel.
template <class E, std::size_t N>
E ParseName(std::string_view field, std::string_view text,
            const std::pair<std::string_view, E> (&names)[N]) {
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == text)
            return value;
        known += known.empty() ? "" : ", ";
        known += name;
    }
    throw std::runtime_error(std::string(field) + ": \"" + std::string(text) + "\" is not one of " +
                             known);
}

// Returns a reference because a failed lookup throws, so callers need no null check.
const ItemDefinition& FindItem(const VoxelCatalogue& catalogue, std::string_view field,
                               const std::string& name) {
    const ItemDefinition* item = catalogue.FindItem(name);
    if (item == nullptr)
        throw std::runtime_error(std::string(field) + ": no item named \"" + name + "\"");
    return *item;
}

std::vector<Ingredient> ToIngredients(const VoxelCatalogue& catalogue, std::string_view field,
                                      const std::vector<IngredientRecord>& records) {
    std::vector<Ingredient> ingredients;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Gives errors the entry's place, counted from 0: a zero count in the second entry reads
        // "Ingredients[1].NeedCount: 0 must be above 0".
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        if (records[i].NeedCount <= 0)
            throw std::runtime_error(where + ".NeedCount: " + std::to_string(records[i].NeedCount) +
                                     " must be above 0");
        ingredients.push_back(
            {&FindItem(catalogue, where + ".Item", records[i].Item), records[i].NeedCount});
    }
    return ingredients;
}

// Builds the recipe field by field; the first broken rule throws, so a half-filled recipe is not
// returned.
Recipe ToRecipe(const VoxelCatalogue& catalogue, const RecipeRecord& r, InventorySection folder,
                const std::string& name) {
    Recipe recipe;
    recipe.SectionType = folder;
    if (r.SectionType) {
        const InventorySection named = ParseName("SectionType", *r.SectionType, SECTION_NAMES);
        if (named != folder)
            throw std::runtime_error("SectionType: \"" + *r.SectionType +
                                     "\" does not match the folder the file lies in");
    }
    // Tested ahead of the lookup, so a file without a product is reported as missing one, not as
    // naming an unknown item.
    if (r.ItemToAdd.empty())
        throw std::runtime_error("ItemToAdd: missing");
    // Has to be set before the icon and the description, which both fall back to the product's
    // own.
    recipe.ItemToAdd = &FindItem(catalogue, "ItemToAdd", r.ItemToAdd);
    recipe.Icon = r.Icon.empty() ? recipe.ItemToAdd->icon : r.Icon;
    recipe.IconTemplate = r.IconTemplate;
    if (r.RecipeDesc)
        recipe.RecipeDesc = *r.RecipeDesc;
    else if (recipe.ItemToAdd->Description)
        recipe.RecipeDesc = *recipe.ItemToAdd->Description;
    recipe.Ingredients = ToIngredients(catalogue, "Ingredients", r.Ingredients);
    if (r.AlternativeIngredients)
        recipe.AlternativeIngredients =
            ToIngredients(catalogue, "AlternativeIngredients", *r.AlternativeIngredients);
    // Zero is allowed, since IsWorkbenchOnly relies on a CraftTime of exactly 0.
    if (r.CraftTime < 0.0f || r.BenchCraftTime < 0.0f)
        throw std::runtime_error("CraftTime and BenchCraftTime must not be negative");
    recipe.CraftTime = r.CraftTime;
    recipe.BenchCraftTime = r.BenchCraftTime;
    if (r.CountItemAdd <= 0)
        throw std::runtime_error("CountItemAdd: " + std::to_string(r.CountItemAdd) +
                                 " must be above 0");
    recipe.CountItemAdd = r.CountItemAdd;
    recipe.Receipt = ParseName("Receipt", r.Receipt, RECEIPT_NAMES);
    if (r.VideoCost < 0)
        throw std::runtime_error("VideoCost: " + std::to_string(r.VideoCost) + " is negative");
    recipe.VideoCost = r.VideoCost;
    // The day is held to its range for gifts alone; for the other receipt types it is copied as it
    // stands.
    if (recipe.Receipt == ReceiptType::Gift &&
        (r.DayToOpenGift < 1 || r.DayToOpenGift > LAST_GIFT_DAY))
        throw std::runtime_error("DayToOpenGift: " + std::to_string(r.DayToOpenGift) +
                                 " is not a day from 1 to 7");
    recipe.DayToOpenGift = r.DayToOpenGift;
    recipe.IsNeedViewWeaponDescription = r.IsNeedViewWeaponDescription;
    recipe.name = name;
    return recipe;
}

// The index serves both SECTIONS and _sections, so the two must keep the same length and order. A
// section without recipes, such as BackPack, yields the length itself, 4, which callers test for.
std::size_t SlotOf(InventorySection section) {
    for (std::size_t i = 0; i < RecipeBook::SECTIONS.size(); ++i) {
        if (RecipeBook::SECTIONS[i].first == section)
            return i;
    }
    return RecipeBook::SECTIONS.size();
}

} // namespace

std::shared_ptr<const RecipeBook>
RecipeBook::Load(const Resources& resources, std::shared_ptr<const VoxelCatalogue> catalogue) {
    auto book = std::make_shared<RecipeBook>(std::move(catalogue));
    for (const auto& [section, folder] : SECTIONS) {
        for (const TextRecord& file : resources.ReadRecords(folder)) {
            // A fresh record per file, so that fields one file leaves out cannot keep values from
            // the file before.
            RecipeRecord record;
            if (const json::ReadResult result = json::Read(file.Text, record); !result)
                throw DataError(file.FilePath.string(), result.Error);
            try {
                // The `catalogue` argument was moved into the book above, so items are looked up
                // through the book's own pointer.
                book->Add(ToRecipe(*book->_catalogue, record, section, file.Name));
            } catch (const std::exception& error) {
                throw DataError(file.FilePath.string(), error.what());
            }
        }
    }
    return book;
}

const std::deque<Recipe>& RecipeBook::Section(InventorySection section) const {
    // Static, so the reference returned for a section without recipes outlives the call.
    static const std::deque<Recipe> NONE;
    const std::size_t slot = SlotOf(section);
    return slot < _sections.size() ? _sections[slot] : NONE;
}

Recipe& RecipeBook::Add(Recipe recipe) {
    // Worked out before the recipe is moved from below.
    const std::size_t slot = SlotOf(recipe.SectionType);
    if (slot >= _sections.size())
        throw std::invalid_argument("a recipe belongs to one of the four recipe sections");
    // Appending to a deque leaves its existing elements in place, which keeps references to
    // earlier recipes valid; a vector could move them.
    _sections[slot].push_back(std::move(recipe));
    return _sections[slot].back();
}

} // namespace hm
