// FireCooking: the per-frame burning and cooking, the window calls, and the stored record.
#include "crafting/fire_cooking.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "items/pop_up_message.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/json/json.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Burns fuel and cooks food for one placed fire, and stores its state. Start waits until the
// fire's voxel can be found, then loads the record over the empty slots made by the first
// OnEnable. While StartIgnite is set, Update advances the timers, then handles sound, by-product,
// window, cooking and fuel in that order; a lack of room for a product stops the fire and ends the
// frame's work early. The window shows one fire at a time, so a fire checks IsShownInWindow before
// it changes what is displayed.
FireCooking::FireCooking(CookingType type, VoxelWorld* world) : GameTool(world), Type(type) {}

FireCooking::~FireCooking() = default;

// Only the first enable links the window and sizes the slots, so switching the object off and on
// keeps their contents.
void FireCooking::OnEnable() {
    if (!_isFirstEnable)
        return;
    _isFirstEnable = false;
    _fireWindow = GameInstaller::Link<ICookingWindow>();
    if (!_isLoad)
        FireSlotItems.assign(Type == CookingType::Fire ? FIRE_SLOT_COUNT : OVEN_SLOT_COUNT,
                             ItemStack::EMPTY);
}

void FireCooking::Start() {
    StartRoutine(LoadWhenVoxelKnown());
}

Routine FireCooking::LoadWhenVoxelKnown() {
    while (!FindVoxelPlace(false))
        co_await WaitSeconds{LOAD_RETRY_SECONDS};
    Load();
}

ICookingWindow* FireCooking::Window() const {
    return _fireWindow.Get();
}

// Several fires can burn while the window shows one; this test keeps the others from moving its
// bar or button.
bool FireCooking::IsShownInWindow() const {
    const ICookingWindow* window = Window();
    return window != nullptr && window->ShownFire() == this;
}

void FireCooking::Action() {
    ICookingWindow* window = Window();
    if (window != nullptr && !window->IsOpen())
        window->Open(*this);
}

bool FireCooking::IsCanFire() const {
    return FuelSlotItem.item != nullptr;
}

bool FireCooking::CanGoToCookingSlot(const ItemDefinition& item, CookingType fireType) {
    return item.ActionCategory == ActionType::CanCooking && !item.IsItemAsFuel &&
           (item.CookingType == fireType || item.CookingType == CookingType::All);
}

void FireCooking::SetParticles(bool isPlaying) {
    for (const Ref<GameObject>& particles : FireParticles) {
        if (GameObject* object = particles.Get())
            object->SetActive(isPlaying);
    }
}

void FireCooking::PlayFireSound() {
    _sound = SoundManager::PlaySound(FIRE_SOUND);
    _timeToReplaySound = TIME_FIRE_SOUND;
    if (_stickToFire)
        StopRoutine(_stickToFire);
    _stickToFire = StartRoutine(AttachSoundToFire());
}

Routine FireCooking::AttachSoundToFire() {
    co_await WaitSeconds{SOUND_ATTACH_DELAY};
    // The fire may have gone out during the wait, which leaves _sound empty.
    if (_sound)
        _sound->AttachToObject(GetTransform());
}

// With the replay time at zero, the next Update of a lit fire starts the sound at once.
// StartIgniteInFire relies on this and plays nothing itself.
void FireCooking::StopFireSound() {
    if (_sound)
        _sound->Stop();
    _sound.reset();
    _timeToReplaySound = 0.0f;
}

// Lighting sets a full 20 seconds: a fire put out with 5 left and lit again burns 20 more on the
// same unit. The unit is taken only in BurnFuelUnit. Callers check IsCanFire first, as nothing
// here does.
void FireCooking::StartIgniteInFire() {
    StartIgnite = true;
    SetParticles(true);
    _currentIgniteTime = TIME_TO_IGNITE;
    if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow())
        window->StartChangeSlider(TIME_TO_IGNITE);
}

void FireCooking::CancelIgniteInFire() {
    StartIgnite = false;
    SetParticles(false);
    StopFireSound();
    if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow())
        window->CancelChangeSlider();
}

void FireCooking::StopFire(bool isNeedPopUp) {
    // Clears StartIgnite before the button is refreshed, since the caption depends on that flag.
    CancelIgniteInFire();
    if (isNeedPopUp)
        ShowPopUpMessage(NO_FUEL_MESSAGE);
    // Only the window's own fire: its button writes the shown fire's burning flag.
    if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow())
        window->RefreshActionButton();
}

void FireCooking::OnOpenUI() {
    ICookingWindow* window = Window();
    if (window == nullptr || !IsShownInWindow())
        return;
    window->OnFireSliderComplete();
    window->UpdateFireSlots();
    if (StartIgnite)
        window->ChangeButtonStatusOnProcess();
}

// The pointer leads into the fire's own storage, so it must not be kept across a Load, which
// refills FireSlotItems.
ItemStack* FireCooking::SlotStack(SlotId slot) {
    if (slot.Group == SlotGroup::Fuel)
        return &FuelSlotItem;
    if (slot.Group != SlotGroup::FireCooking || slot.Number < 0 ||
        slot.Number >= static_cast<int>(FireSlotItems.size()))
        return nullptr;
    return &FireSlotItems[static_cast<std::size_t>(slot.Number)];
}

void FireCooking::ClearSlot(SlotId slot) {
    if (ItemStack* stack = SlotStack(slot))
        *stack = ItemStack::EMPTY;
    if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow())
        window->RefreshActionButton();
}

// Items are matched by title. With a MaxQuantity of 10, a stack of 9 leaves room and one of 10
// does not. A slot with only a missing title still counts as taken.
bool FireCooking::IsCookingSlotsFull(const ItemDefinition& item) const {
    for (const ItemStack& slot : FireSlotItems) {
        if (IsFreeSlot(slot))
            return false;
        if (slot.item != nullptr && slot.item->title == item.title &&
            slot.quantity < slot.item->MaxQuantity)
            return false;
    }
    return true;
}

// One pass takes whichever comes first, a free slot or a stack with room: with slot 0 free and 3
// of the item in slot 1, the unit goes to slot 0. Update asks IsCookingSlotsFull beforehand,
// because a unit that fits nowhere is dropped silently.
void FireCooking::AddOneUnit(const ItemDefinition& item) {
    for (ItemStack& slot : FireSlotItems) {
        if (slot.item != nullptr && slot.item->title == item.title &&
            slot.quantity < slot.item->MaxQuantity) {
            slot.quantity += 1.0f;
            return;
        }
        if (IsFreeSlot(slot)) {
            slot = ItemStack{&item, 1.0f};
            return;
        }
    }
}

// All slots share one cook timer. A slot with too few units is passed over, but the first with
// enough decides alone: if it needs 30 seconds and a later one 10, a timer at 12 gives -1.
int FireCooking::FindBatchToCook() const {
    for (std::size_t i = 0; i < FireSlotItems.size(); ++i) {
        const ItemStack& slot = FireSlotItems[i];
        const ItemDefinition* item = slot.item;
        if (item == nullptr || item->ActionCategory != ActionType::CanCooking)
            continue;
        if (item->CookingType != CookingType::All && item->CookingType != Type)
            continue;
        if (slot.quantity < static_cast<float>(item->CountToCanCook))
            continue;
        // Only the first slot that qualifies is looked at; later ones wait their turn.
        return _cookTimer >= item->CookingTime ? static_cast<int>(i) : -1;
    }
    return -1;
}

void FireCooking::Update() {
    if (!StartIgnite)
        return;
    const float dt = GetTime().deltaTime;
    _currentIgniteTime -= dt;
    _timeToReplaySound -= dt;
    if (_timeToReplaySound <= 0.0f)
        PlayFireSound();
    _cookTimer += dt;
    _fireFuelTimer += dt;

    if (FuelSlotItem.item != nullptr && _fireFuelTimer >= FuelSlotItem.item->CookingTime) {
        // Reset before the room check, so a fire stopped here must burn the fuel's whole
        // CookingTime again before the next by-product.
        _fireFuelTimer = 0.0f;
        if (const ItemDefinition* byProduct = FuelSlotItem.item->AddAfterCookItem) {
            // A stopped fire does nothing more this frame.
            if (IsCookingSlotsFull(*byProduct)) {
                StopFire(false);
                return;
            }
            AddOneUnit(*byProduct);
        }
    }

    if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow()) {
        window->SetFireSliderValue(_currentIgniteTime);
        window->OnFireSliderUpdate();
        window->UpdateFireSlots();
    }

    if (const int batch = FindBatchToCook(); batch >= 0) {
        _cookTimer = 0.0f;
        ItemStack& raw = FireSlotItems[static_cast<std::size_t>(batch)];
        if (const ItemDefinition* product = raw.item->AddAfterCookItem) {
            // Room is checked before raw units are taken, so a stop here costs no food.
            if (IsCookingSlotsFull(*product)) {
                StopFire(false);
                return;
            }
            // With a CountToCanCook of 2, a stack of 5 goes to 3 and a stack of 2 is emptied.
            // Emptying comes before AddOneUnit, so the product can use that very slot.
            raw.quantity -= static_cast<float>(raw.item->CountToCanCook);
            if (raw.quantity <= 0.0f)
                raw = ItemStack::EMPTY;
            AddOneUnit(*product);
        }
    }

    // Comes last, so the unit that has just run out still counts for this frame's by-product and
    // cooking.
    if (_currentIgniteTime <= 0.0f)
        BurnFuelUnit();
}

// Takes the burnt unit from the stack, then lights the next or stops with the no-fuel message, so
// three units burn for about 60 seconds. The stack must be cleared at zero, because IsCanFire
// looks at the item and not at the quantity.
void FireCooking::BurnFuelUnit() {
    _currentIgniteTime = TIME_TO_IGNITE;
    StopFireSound();
    ICookingWindow* window = IsShownInWindow() ? Window() : nullptr;
    if (window != nullptr)
        window->CancelChangeSlider();
    FuelSlotItem.quantity -= 1.0f;
    if (FuelSlotItem.quantity <= 0.0f) {
        FuelSlotItem = ItemStack::EMPTY;
        if (window != nullptr)
            window->ClearFuelSlot();
    }
    if (window != nullptr) {
        window->OnFireSliderComplete();
        window->UpdateFireSlots();
        window->ChangeButtonStatusOnProcess();
    }
    if (IsCanFire())
        StartIgniteInFire();
    else
        StopFire(true);
}

void FireCooking::Save() {
    const std::optional<VoxelPlace> place = FindVoxelPlace(false);
    if (!place)
        return;
    FireCookingRecord record;
    record.StartIgnite = StartIgnite;
    for (const ItemStack& slot : FireSlotItems)
        record.FireSlotItems.push_back(ToSaveStruct(slot));
    record.FuelSlotItem = ToSaveStruct(FuelSlotItem);
    record.CookTimer = _cookTimer;
    record.FuelFireTimer = _fireFuelTimer;
    record.TimeToReplaySound = _timeToReplaySound;
    record.CurrentIgniteTime = _currentIgniteTime;
    WriteRecord(SAVE_LOAD_KEY, *place, json::Write(record));
}

void FireCooking::Load() {
    const std::optional<VoxelPlace> place = FindVoxelPlace(false);
    if (!place)
        return;
    const std::optional<std::string> text = ReadRecord(SAVE_LOAD_KEY, *place);
    if (!text)
        return;
    // Read into a local record, so damaged text leaves the fire's slots and timers as they were.
    FireCookingRecord record;
    if (const json::ReadResult result = json::Read(*text, record); !result) {
        KeepDamagedRecord(SAVE_LOAD_KEY, *place, *text, result.Error);
        return;
    }
    const VoxelWorld* world = World();
    const VoxelCatalogue* catalogue = world != nullptr ? &world->Catalogue() : nullptr;
    StartIgnite = record.StartIgnite;
    // A record with fewer slots than the place has (a damaged one) still gets them all.
    const std::size_t slotCount = Type == CookingType::Fire ? FIRE_SLOT_COUNT : OVEN_SLOT_COUNT;
    // A bonfire's record with 2 slots gives 4 and one with 6 gives 6, which keeps the loop below
    // in range.
    FireSlotItems.assign(std::max(slotCount, record.FireSlotItems.size()), ItemStack::EMPTY);
    for (std::size_t i = 0; i < record.FireSlotItems.size(); ++i)
        FireSlotItems[i] = FromSaveStruct(record.FireSlotItems[i], catalogue);
    FuelSlotItem = FromSaveStruct(record.FuelSlotItem, catalogue);
    _cookTimer = record.CookTimer;
    _fireFuelTimer = record.FuelFireTimer;
    _timeToReplaySound = record.TimeToReplaySound;
    // Keeps a first OnEnable that comes later from overwriting the loaded slots.
    _isLoad = true;
    // Resumes the stored time, for example 7.5 seconds; StartIgniteInFire would reset it to 20.
    if (record.CurrentIgniteTime > 0.0f && StartIgnite) {
        _currentIgniteTime = record.CurrentIgniteTime;
        if (ICookingWindow* window = Window(); window != nullptr && IsShownInWindow())
            window->StartChangeSlider(_currentIgniteTime);
        SetParticles(true);
    }
}

} // namespace hm
