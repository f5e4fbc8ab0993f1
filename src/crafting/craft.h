// Craft: holds the loaded recipe sets and whether crafting runs or a workbench is active, and
// carries out the craft steps the craft panel asks for: the ingredient check, the crafting
// time, start, completion and cancel, and the creative give.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "crafting/recipe.h"
#include "crafting/recipe_book.h"
#include "items/inventory_section.h"
#include "items/operations_for_items.h"
#include "items/slots_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

// What a press of the craft button did.
enum class CraftRequest {
    Nothing,
    InventoryFull, // "PushInvFull"
    NoWorkbench,   // "PushNoWorkbench"
    Started,
    Cancelled,
};

class Craft : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "CraftLink";
    static constexpr std::string_view PATH_TO_BUILD_RECIPE = RecipeBook::PATH_TO_BUILD_RECIPE;
    static constexpr std::string_view PATH_TO_ARMOR_RECIPE = RecipeBook::PATH_TO_ARMOR_RECIPE;
    static constexpr std::string_view PATH_TO_TREATED_RESOURCES_RECIPE =
        RecipeBook::PATH_TO_TREATED_RESOURCES_RECIPE;
    static constexpr std::string_view PATH_TO_VOXEL_RECIPE = RecipeBook::PATH_TO_VOXEL_RECIPE;
    static constexpr std::string_view INVENTORY_FULL_MESSAGE = "PushInvFull";
    static constexpr std::string_view NO_WORKBENCH_MESSAGE = "PushNoWorkbench";
    // Ingredients after the fourth are not looked at.
    static constexpr std::size_t MAX_INGREDIENT_COUNT = 4;

    // The recipes come from the application's book. Without a player or slots the scene's
    // first ones are taken when this wakes (the main menu has neither).
    explicit Craft(std::shared_ptr<const RecipeBook> recipes = {}, Ref<PlayerAvatar> player = {},
                   Ref<SlotsManager> slots = {});

    // Fills the four arrays; in survival mode a recipe making a creative-only item is left
    // out. Nothing is left out in creative mode or before a world is started.
    void Awake() override;
    void Update() override;

    bool IsCraftInProcess = false;
    // The player stands at an active workbench (spelled so).
    bool IsBrenchActive = false;

    const std::vector<const Recipe*>& GetBuildRecipes() const { return _buildRecipes; }
    const std::vector<const Recipe*>& GetArmorRecipes() const { return _armorRecipes; }
    const std::vector<const Recipe*>& GetTreatedResourcesRecipes() const {
        return _treatedResourcesRecipes;
    }
    const std::vector<const Recipe*>& GetVoxelRecipes() const { return _voxelRecipes; }
    // The array of a section; BackPack has none.
    const std::vector<const Recipe*>& GetRecipes(InventorySection section) const;

    // Units of the item in the player's list, each stack's quantity truncated.
    int GetItemCount(const ItemDefinition* item) const;
    // Takes `count` units from the player's stacks of the item, from the first stack on; a
    // stack used up is removed as an emptied stack is (its slot cleared, higher indexes down).
    void ChangeItemCount(const ItemDefinition* item, int count);

    // ---- the "RecipeData" record ----
    // Loads the stored record; without one (or with a damaged one) makes one entry for every
    // recipe that is not Free — sections Armor, Build, TreatedResources, Voxel, each in file
    // order, all recipes of the book whatever the mode — and saves it.
    void LoadOrCreateRecipeData() const;
    bool IsRecipeOpen(const Recipe& recipe) const;

    // ---- the ingredient check ----
    // The set a craft would consume: the main ingredients when the player holds enough of each
    // of the first four, else the alternatives checked the same way, else null. In creative
    // mode every recipe can be made and no set is returned. `shown` receives the set examined
    // last (what the panel draws).
    const std::vector<Ingredient>*
    FindIngredientsToUse(const Recipe& recipe,
                         const std::vector<Ingredient>** shown = nullptr) const;
    bool CanCraft(const Recipe& recipe) const;
    // BenchCraftTime at an active workbench, otherwise CraftTime.
    float GetCraftTime(const Recipe& recipe) const;

    // ---- the craft panel's steps ----
    // The panel shows a recipe: its crafting time and ingredient set are taken now.
    void OpenRecipe(const Recipe& recipe);
    const Recipe* GetCurrentRecipe() const { return _currentRecipe; }
    // The craft button: full inventory, workbench-only away from a workbench, start, cancel.
    CraftRequest RequestCraft();
    void CancelCraft();
    // Seconds crafted so far, and the time the running craft takes.
    float GetCraftProgress() const { return _progress; }
    float GetCurrentCraftTime() const { return _currentCraftTime; }

    // Creative mode: a full stack of an open recipe's product in quick slot k.
    void GiveCreativeProduct(const Recipe& recipe, OperationsForItems& operations,
                             int quickSlot) const;
    // The recipe grid of a section as the move rules see it.
    std::vector<RecipeCell> GetRecipeCells(InventorySection section) const;

    Event<> OnCraftStarted;
    Event<> OnCraftComplete;
    Event<> OnCraftCancelled;
    // The product found no room when the craft completed: it is thrown down from the player's
    // position along the player's forward direction as a drop that can be picked up again.
    Event<const ItemStack&> OnThrowItemToWorld;

private:
    bool IsCreative() const;
    bool HasIngredients(const std::vector<Ingredient>& ingredients) const;
    bool HasRoomForProduct(const Recipe& recipe) const;
    void ThrowProduct(const ItemStack& product);
    void CompleteCraft();
    void FillArrays();

    std::shared_ptr<const RecipeBook> _recipes;
    Ref<PlayerAvatar> _player;
    Ref<SlotsManager> _slots;
    std::vector<const Recipe*> _buildRecipes;
    std::vector<const Recipe*> _armorRecipes;
    std::vector<const Recipe*> _treatedResourcesRecipes;
    std::vector<const Recipe*> _voxelRecipes;

    const Recipe* _currentRecipe = nullptr;
    const std::vector<Ingredient>* _currentIngredients = nullptr;
    float _currentCraftTime = 0.0f;
    float _progress = 0.0f;
};

} // namespace hm
