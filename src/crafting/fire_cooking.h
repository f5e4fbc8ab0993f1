// FireCooking: a bonfire or stone furnace placed in the world. It burns fuel 20 seconds a unit,
// cooks raw food one batch at a time, leaves the fuel's by-product in its cooking slots, and
// keeps its slots and timers in the persistent store.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "crafting/cooking_window.h"
#include "items/game_tool.h"
#include "items/item_save_struct.h"
#include "items/slot_id.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/voxel/items/item_enums.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

class SMSound;

// The stored record, members in this order.
struct FireCookingRecord {
    bool StartIgnite = false;
    std::vector<ItemSaveStruct> FireSlotItems;
    ItemSaveStruct FuelSlotItem;
    float CookTimer = 0.0f;
    float FuelFireTimer = 0.0f;
    float TimeToReplaySound = 0.0f;
    float CurrentIgniteTime = 0.0f;

    template <class V>
    void Describe(V& v) {
        v("StartIgnite", StartIgnite);
        v("FireSlotItems", FireSlotItems);
        v("FuelSlotItem", FuelSlotItem);
        v("CookTimer", CookTimer);
        v("FuelFireTimer", FuelFireTimer);
        v("TimeToReplaySound", TimeToReplaySound);
        v("CurrentIgniteTime", CurrentIgniteTime);
    }
};

class FireCooking : public GameTool {
public:
    static constexpr float TIME_TO_IGNITE = 20.0f;
    static constexpr float TIME_FIRE_SOUND = 30.657f;
    static constexpr std::string_view SAVE_LOAD_KEY = "CookData";
    static constexpr std::string_view FIRE_SOUND = "campfire";
    static constexpr std::string_view NO_FUEL_MESSAGE = "PushNoFuel";
    static constexpr int FIRE_SLOT_COUNT = 4;
    static constexpr int OVEN_SLOT_COUNT = 8;
    // How often the start-up asks whether the fire's voxel can be found yet.
    static constexpr float LOAD_RETRY_SECONDS = 0.1f;
    static constexpr float SOUND_ATTACH_DELAY = 0.5f;

    // `Fire` for a bonfire, `Oven` for a stone furnace.
    explicit FireCooking(CookingType type = CookingType::Fire, VoxelWorld* world = nullptr);
    ~FireCooking() override;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    CookingType Type;
    bool StartIgnite = false;
    std::vector<ItemStack> FireSlotItems;
    ItemStack FuelSlotItem;
    // Objects shown while the fire burns (flames, smoke).
    std::vector<Ref<GameObject>> FireParticles;

    // Opens the cooking window on this fire unless the window is already open.
    void Action() override;
    // Writes the record when the fire's voxel can be found; otherwise nothing.
    void Save() override;
    // Reads the record when there is one; a new fire keeps its empty slots.
    void Load() override;

    // A fuel item is present.
    bool IsCanFire() const;
    void StartIgniteInFire();
    // Put out: the burning unit is not used up; the cook and by-product timers keep running
    // from where they were when it is lit again.
    void CancelIgniteInFire();
    // Stops as CancelIgniteInFire, with "PushNoFuel" when asked; the window's button follows.
    void StopFire(bool isNeedPopUp);
    // The window now shows this fire.
    void OnOpenUI();

    // Which stacks the cooking window may put where.
    static bool CanGoToCookingSlot(const ItemDefinition& item, CookingType fireType);
    static bool CanGoToFuelSlot(const ItemDefinition& item) { return item.IsItemAsFuel; }
    // No slot would take one unit of the item: none is free and none holds it below its
    // maximum.
    bool IsCookingSlotsFull(const ItemDefinition& item) const;
    // One unit into the first slot holding the item below its maximum, or the first free one.
    void AddOneUnit(const ItemDefinition& item);
    // A slot holds nothing at all; a stack kept only by its unknown title is not free.
    static bool IsFreeSlot(const ItemStack& stack) {
        return stack.item == nullptr && stack.missingTitle.empty();
    }

    // The stack of a cooking slot ({FireCooking, k}) or of the fuel slot ({Fuel, 0}); null
    // for other slots.
    ItemStack* SlotStack(SlotId slot);
    // Empties a slot the window took a stack out of; the window's button follows.
    void ClearSlot(SlotId slot);

    float GetCookTimer() const { return _cookTimer; }
    float GetFireFuelTimer() const { return _fireFuelTimer; }
    float GetTimeToReplaySound() const { return _timeToReplaySound; }
    float GetCurrentIgniteTime() const { return _currentIgniteTime; }
    bool IsLoaded() const { return _isLoad; }

private:
    ICookingWindow* Window() const;
    bool IsShownInWindow() const;
    // The cooking slot of the next batch, when its time has come; -1 otherwise.
    int FindBatchToCook() const;
    void BurnFuelUnit();
    void SetParticles(bool isPlaying);
    void PlayFireSound();
    void StopFireSound();
    Routine LoadWhenVoxelKnown();
    Routine AttachSoundToFire();

    Ref<ICookingWindow> _fireWindow;
    std::shared_ptr<SMSound> _sound;
    RoutineHandle _stickToFire;
    bool _isFirstEnable = true;
    bool _isLoad = false;
    float _cookTimer = 0.0f;
    float _fireFuelTimer = 0.0f;
    float _timeToReplaySound = 0.0f;
    float _currentIgniteTime = TIME_TO_IGNITE;
};

} // namespace hm
