// Craft: recipe arrays, the ingredient check, the unlock record and the craft steps.
#include "crafting/craft.h"

#include <utility>

#include "core/game_save.h"
#include "core/scene_names.h"
#include "items/played_world.h"
#include "items/pop_up_message.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Offers a scene's recipes by section and turns the player's ingredients into products over time.
// Awake sorts pointers into the shared recipe book, and holding `_recipes` keeps them valid.
// OpenRecipe selects a recipe, RequestCraft starts or cancels the work, Update counts the time and
// CompleteCraft swaps ingredients for product. Nothing leaves the inventory before completion, so
// a cancel has nothing to give back. Unlocks live in the static GameSave::RecipeData, outside this
// component. Creative mode skips the timed path and goes through GiveCreativeProduct.
Craft::Craft(std::shared_ptr<const RecipeBook> recipes, Ref<PlayerAvatar> player,
             Ref<SlotsManager> slots)
    : _recipes(std::move(recipes)), _player(std::move(player)), _slots(std::move(slots)) {}

void Craft::Awake() {
    // A link given to the constructor wins over the scene search. Both links may still end up
    // empty, so every later use tests them.
    if (!_player)
        _player = GetScene().FindFirstActiveComponent<PlayerAvatar>();
    if (!_slots)
        _slots = GetScene().FindFirstActiveComponent<SlotsManager>();
    FillArrays();
    // The menu shows and changes the unlocks that a world wrote; only a world makes the record.
    if (GetScene().Name() == MAIN_MENU_SCENE_NAME && GameSave::IsHasRecipeDataSave())
        GameSave::LoadRecipeData();
}

// Clears first, so a repeated call does not list recipes twice. The mode is read here only: a
// later change of the played world shows up after another call.
void Craft::FillArrays() {
    _buildRecipes.clear();
    _armorRecipes.clear();
    _treatedResourcesRecipes.clear();
    _voxelRecipes.clear();
    if (!_recipes) {
        Log::Info("Craft: no recipe book was given; every recipe section is empty");
        return;
    }
    const std::optional<WorldIdentity> world = PlayedWorld::Get();
    // With no played world this is false, so nothing is filtered out and creative-only recipes are
    // listed too.
    const bool isSurvival = world && world->Mode == GameMode::SurvivalMode;
    auto fill = [&](InventorySection section, std::vector<const Recipe*>& into) {
        for (const Recipe& recipe : _recipes->Section(section)) {
            if (isSurvival && recipe.ItemToAdd->GameType == GameMode::CreativeMode)
                continue;
            into.push_back(&recipe);
        }
    };
    fill(InventorySection::Build, _buildRecipes);
    fill(InventorySection::Armor, _armorRecipes);
    fill(InventorySection::TreatedResources, _treatedResourcesRecipes);
    fill(InventorySection::Voxel, _voxelRecipes);
}

const std::vector<const Recipe*>& Craft::GetRecipes(InventorySection section) const {
    // The method returns a reference, so the empty answer for BackPack needs an object that
    // outlives the call.
    static const std::vector<const Recipe*> NONE;
    switch (section) {
    case InventorySection::Build:
        return _buildRecipes;
    case InventorySection::Armor:
        return _armorRecipes;
    case InventorySection::TreatedResources:
        return _treatedResourcesRecipes;
    case InventorySection::Voxel:
        return _voxelRecipes;
    case InventorySection::BackPack:
        break;
    }
    return NONE;
}

bool Craft::IsCreative() const {
    return PlayedWorld::IsCreative();
}

// Sums over all stacks of the item, matched by definition address. Each stack is cut to a whole
// number on its own: 2.5 and 1.5 count as 3, not 4. Without a player the answer is 0, which makes
// a check for a positive need fail.
int Craft::GetItemCount(const ItemDefinition* item) const {
    const PlayerAvatar* player = _player.Get();
    if (player == nullptr || item == nullptr)
        return 0;
    int count = 0;
    for (const ItemStack& stack : player->GetPlayerItems()) {
        if (stack.item == item)
            count += static_cast<int>(stack.quantity);
    }
    return count;
}

// Takes `count` from the matching stacks in list order. For 5 out of stacks of 3 and 4, the first
// gives 3 and the second the remaining 2. If the stacks run out the rest is silently dropped, so
// CompleteCraft checks HasIngredients first.
void Craft::ChangeItemCount(const ItemDefinition* item, int count) {
    PlayerAvatar* player = _player.Get();
    SlotsManager* slots = _slots.Get();
    if (player == nullptr || item == nullptr || count <= 0)
        return;
    float needed = static_cast<float>(count);
    std::size_t i = 0;
    while (needed > 0.0f && i < player->GetPlayerItems().size()) {
        const ItemStack& stack = player->GetPlayerItems()[i];
        if (stack.item != item) {
            ++i;
            continue;
        }
        // Worked out before the quantity changes, because a removal can shift the list under
        // `stack`.
        const float take = stack.quantity >= needed ? needed : stack.quantity;
        const std::size_t countBefore = player->GetPlayerItems().size();
        const int index = static_cast<int>(i);
        if (slots != nullptr)
            player->ChangeItemQuantity(index, -take, slots->SlotShowing(index));
        else
            player->ChangeItemQuantity(index, -take);
        needed -= take;
        // A removed stack brings the next one to this index.
        if (player->GetPlayerItems().size() == countBefore)
            ++i;
    }
}

// The stored record is used when it exists and reads; otherwise a new one with every entry closed
// is built and saved at once.
void Craft::LoadOrCreateRecipeData() const {
    if (GameSave::IsHasRecipeDataSave() && GameSave::LoadRecipeData())
        return;
    RecipeDataStruct data;
    if (_recipes) {
        // The record is made once and never rebuilt, so it takes the whole book: a recipe
        // left out now (a creative-only one in a survival world) could never open later.
        for (const InventorySection section :
             {InventorySection::Armor, InventorySection::Build, InventorySection::TreatedResources,
              InventorySection::Voxel}) {
            for (const Recipe& recipe : _recipes->Section(section)) {
                if (recipe.Receipt == ReceiptType::Free)
                    continue;
                // The item title is the key IsRecipeOpen searches by, so a recipe whose title
                // later changes no longer finds its entry and reads as locked.
                data.RecipesSaveData.emplace_back(section, recipe.Receipt, recipe.VideoCost,
                                                  recipe.ItemToAdd->title);
            }
        }
    }
    GameSave::RecipeData = std::move(data);
    GameSave::SaveRecipeData();
}

// Creative mode opens only the Free recipes that have a video cost; all other types depend on the
// saved entry in either mode. No record or no matching entry means locked.
bool Craft::IsRecipeOpen(const Recipe& recipe) const {
    if (recipe.Receipt == ReceiptType::Free)
        return recipe.VideoCost <= 0 || IsCreative();
    if (!GameSave::IsHasRecipeDataSave())
        return false;
    for (const RecipeSaveData& entry : GameSave::RecipeData.RecipesSaveData) {
        if (entry.Name == recipe.ItemToAdd->title)
            return entry.IsOpen;
    }
    return false;
}

bool Craft::HasIngredients(const std::vector<Ingredient>& ingredients) const {
    // An empty list counts as not craftable; otherwise a recipe without ingredients would be free.
    if (ingredients.empty())
        return false;
    for (std::size_t i = 0; i < ingredients.size() && i < MAX_INGREDIENT_COUNT; ++i) {
        if (GetItemCount(ingredients[i].Item) < ingredients[i].NeedCount)
            return false;
    }
    return true;
}

// Prefers the main set and falls back to the alternative. Null means that neither is affordable,
// or that the mode is creative. `shown` gets the set to display, which is the alternative once the
// main set falls short, even if that one is short too. Both pointers lead into `recipe`.
const std::vector<Ingredient>*
Craft::FindIngredientsToUse(const Recipe& recipe, const std::vector<Ingredient>** shown) const {
    if (shown != nullptr)
        *shown = &recipe.Ingredients;
    if (IsCreative())
        return nullptr;
    if (HasIngredients(recipe.Ingredients))
        return &recipe.Ingredients;
    if (!recipe.AlternativeIngredients)
        return nullptr;
    if (shown != nullptr)
        *shown = &*recipe.AlternativeIngredients;
    return HasIngredients(*recipe.AlternativeIngredients) ? &*recipe.AlternativeIngredients
                                                          : nullptr;
}

// Creative is tested first because FindIngredientsToUse returns null there. Unlock, room and
// workbench are not considered.
bool Craft::CanCraft(const Recipe& recipe) const {
    return IsCreative() || FindIngredientsToUse(recipe) != nullptr;
}

float Craft::GetCraftTime(const Recipe& recipe) const {
    return IsBrenchActive ? recipe.BenchCraftTime : recipe.CraftTime;
}

// Keeps the recipe's address, so it must outlive the selection. The craft time is fixed here:
// reaching a bench afterwards changes it only when the recipe is opened again.
void Craft::OpenRecipe(const Recipe& recipe) {
    _currentRecipe = &recipe;
    _currentCraftTime = GetCraftTime(recipe);
    _currentIngredients = FindIngredientsToUse(recipe);
}

CraftRequest Craft::RequestCraft() {
    if (_currentRecipe == nullptr)
        return CraftRequest::Nothing;
    if (!HasRoomForProduct(*_currentRecipe)) {
        ShowPopUpMessage(INVENTORY_FULL_MESSAGE);
        return CraftRequest::InventoryFull;
    }
    if (_currentRecipe->IsWorkbenchOnly() && !IsBrenchActive) {
        ShowPopUpMessage(NO_WORKBENCH_MESSAGE);
        return CraftRequest::NoWorkbench;
    }
    // The same request works as a toggle: asked during a running craft, it stops it.
    if (IsCraftInProcess) {
        CancelCraft();
        return CraftRequest::Cancelled;
    }
    // Looked at again: the list may have changed since the panel opened the recipe.
    _currentIngredients = FindIngredientsToUse(*_currentRecipe);
    if (IsCreative() || _currentIngredients == nullptr)
        return CraftRequest::Nothing;
    IsCraftInProcess = true;
    _progress = 0.0f;
    OnCraftStarted.Raise();
    return CraftRequest::Started;
}

void Craft::CancelCraft() {
    if (!IsCraftInProcess)
        return;
    IsCraftInProcess = false;
    _progress = 0.0f;
    OnCraftCancelled.Raise();
}

void Craft::Update() {
    if (!IsCraftInProcess)
        return;
    // Completion comes on the first frame at or past the time: with 1.0 s and frames of 0.4 s, on
    // the third, at 1.2. The excess is discarded.
    _progress += GetTime().deltaTime;
    if (_progress >= _currentCraftTime)
        CompleteCraft();
}

void Craft::CompleteCraft() {
    PlayerAvatar* player = _player.Get();
    const Recipe* recipe = _currentRecipe;
    // The player may have dropped or eaten an ingredient while the craft ran; a product is
    // never made from ingredients that are no longer there.
    if (player == nullptr || recipe == nullptr || _currentIngredients == nullptr ||
        !HasIngredients(*_currentIngredients)) {
        // Only the chosen set counts here: the craft is cancelled even if the recipe's other set
        // could be paid.
        CancelCraft();
        return;
    }
    const std::vector<Ingredient>& ingredients = *_currentIngredients;
    SlotsManager* slots = _slots.Get();
    for (const Ingredient& ingredient : ingredients)
        ChangeItemCount(ingredient.Item, ingredient.NeedCount);
    // Asked after the ingredients went: a stack they used up may have made the room. What
    // still finds none is thrown down beside the player, never refused and lost.
    const float count = static_cast<float>(recipe->CountItemAdd);
    if (HasRoomForProduct(*recipe))
        player->AddInventoryItem(recipe->ItemToAdd, count, true);
    else
        ThrowProduct(ItemStack{recipe->ItemToAdd, count});
    // Cleared before OnCraftComplete, so a handler that calls RequestCraft can start the next
    // craft instead of cancelling this one.
    IsCraftInProcess = false;
    _progress = 0.0f;
    if (slots != nullptr)
        slots->RefreshInventoryContent();
    // The panel draws the recipe again, with the ingredient set the list now allows.
    OpenRecipe(*recipe);
    OnCraftComplete.Raise();
}

// Without a slots manager the stack count decides, and a missing player counts as room.
bool Craft::HasRoomForProduct(const Recipe& recipe) const {
    const SlotsManager* slots = _slots.Get();
    if (slots != nullptr)
        return slots->HasRoomFor(recipe.ItemToAdd);
    const PlayerAvatar* player = _player.Get();
    return player == nullptr ||
           static_cast<int>(player->GetPlayerItems().size()) < PlayerAvatar::MAX_INVENTORY_CAPACITY;
}

void Craft::ThrowProduct(const ItemStack& product) {
    // Raised before the checks, so listeners hear of the throw even when no voxel world is there
    // to receive the item.
    OnThrowItemToWorld.Raise(product);
    const PlayerAvatar* player = _player.Get();
    VoxelWorld* world = VoxelWorld::Of(&GetScene());
    if (player == nullptr || world == nullptr || product.item == nullptr)
        return;
    const Transform& at = player->GetTransform();
    world->ThrowItem(*product.item, product.quantity, at.Position(), at.Forward());
}

void Craft::GiveCreativeProduct(const Recipe& recipe, OperationsForItems& operations,
                                int quickSlot) const {
    if (!IsCreative() || !IsRecipeOpen(recipe))
        return;
    operations.GiveCreativeItem(recipe.ItemToAdd, quickSlot);
}

// Locked recipes are included with a false flag. The flags are a snapshot, so ask again after an
// unlock.
std::vector<RecipeCell> Craft::GetRecipeCells(InventorySection section) const {
    std::vector<RecipeCell> cells;
    for (const Recipe* recipe : GetRecipes(section))
        cells.push_back({recipe->ItemToAdd, IsRecipeOpen(*recipe)});
    return cells;
}

} // namespace hm
