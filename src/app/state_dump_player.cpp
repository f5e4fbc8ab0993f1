// The player's and the HUD's parts of the state dump.
#include "app/state_dump_player.h"

#include <cmath>

#include "app/input_script.h"
#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"
#include "player/player_events_handler.h"
#include "ui/hud/hud_window_buttons.h"
#include "ui/hud/mobile_controller.h"
#include "ui/hud/mobile_ui_controller.h"
#include "ui/hud/touch_controls_visibility.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// Rounded to a thousandth, so two runs of one script compare equal as text.
double Rounded(double v) {
    // For example, 1.23456 becomes 1234.56, then 1235, then 1.235.
    return std::round(v * 1000.0) / 1000.0;
}

// Builds an array of three rounded numbers in x, y, z order.
Json Vector(double x, double y, double z) {
    return Json::array({Rounded(x), Rounded(y), Rounded(z)});
}

// Finds the player through the active scene's world; null when there is no world or its link to
// the player is empty. A non-null result therefore also means that the world exists, which
// DumpPlayer relies on.
const GameObject* PlayerObject(const Engine& engine) {
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    return world != nullptr ? world->PlayerObject.Get() : nullptr;
}

// Describes one inventory position, or gives null when the index lies outside the list. DumpPlayer
// shows that null as it is, while DumpQuickPanel turns it into an empty object.
Json Stack(const PlayerAvatar& avatar, int index) {
    const auto& items = avatar.GetPlayerItems();
    // The sign is tested before the cast, because a negative index turned into size_t would be a
    // huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return nullptr;
    const ItemStack& stack = items[static_cast<std::size_t>(index)];
    return {{"index", index}, {"item", stack.SavedTitle()}, {"quantity", stack.quantity}};
}

// The switch names each state and has no default, so a compiler can warn when a new one is added;
// Idle and any unlisted value end at the return below.
const char* PressName(ButtonPress press) {
    switch (press) {
    case ButtonPress::Down:
        return "down";
    case ButtonPress::Up:
        return "up";
    case ButtonPress::Held:
        return "held";
    case ButtonPress::Idle:
        break;
    }
    return "idle";
}
} // namespace

// Null unless the world has a player object with an avatar. Past that check the view, camera,
// controller and event handler may each be missing, and every field that needs one has a fallback.
Json DumpPlayer(const Engine& engine) {
    const GameObject* player = PlayerObject(engine);
    const PlayerAvatar* avatar = player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
    if (avatar == nullptr)
        return nullptr;
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    // `world` needs no null check: the player was found through this same world. ToWorldPosition
    // turns the transform's scene position into the world position that the dump shows.
    const DVec3 at = world->ToWorldPosition(player->GetTransform().Position());
    const ChangePlayerController* views =
        engine.ActiveScene()->FindFirstActiveComponent<ChangePlayerController>();
    const PlayerController* controller = views != nullptr ? views->GetController() : nullptr;
    const GameObject* camera = views != nullptr ? views->GetMainCamera() : nullptr;
    // The look comes from the main camera, or from the player's own transform when there is none.
    // Only its x is used, as the pitch; the yaw below is read from the player in both cases.
    const Vec3 look = camera != nullptr ? camera->GetTransform().EulerAngles()
                                        : player->GetTransform().EulerAngles();
    const PlayerEventsHandler* handler = player->GetComponent<PlayerEventsHandler>();

    Json j = Json::object();
    j["position"] = Vector(at.x, at.y, at.z);
    j["yaw"] = Rounded(player->GetTransform().EulerAngles().y);
    j["pitch"] = Rounded(look.x);
    // A scene without a ChangePlayerController is reported as first person.
    j["view"] = views == nullptr || views->IsFPSControllerActive() ? "FirstPerson" : "ThirdPerson";
    // Without a controller both flags read false, so false for isGrounded does not by itself mean
    // that the player is in the air.
    j["isFlying"] = controller != nullptr && controller->IsFlying();
    j["isGrounded"] = controller != nullptr && controller->IsGrounded();
    j["life"] = avatar->GetLife();
    j["totalLife"] = avatar->TotalLife;
    j["hungry"] = avatar->GetCurrentHungry();
    j["totalHungry"] = avatar->TotalHungry;
    j["isImmortal"] = handler != nullptr && handler->IsImmortal;
    j["isBowDrawn"] = handler != nullptr && handler->IsBowFireActive();
    // Null when the selected index points outside the carried items.
    j["heldItem"] = Stack(*avatar, avatar->GetSelectedItemIndex());
    return j;
}

// Lists every quick slot in panel order, empty ones too, so the array has QUICK_PANEL_SLOT_COUNT
// entries whenever it is not null.
Json DumpQuickPanel(const Engine& engine) {
    const GameObject* player = PlayerObject(engine);
    SlotsManager* slots = player != nullptr ? player->GetComponent<SlotsManager>() : nullptr;
    // The avatar is checked here because Stack takes it by reference further down.
    if (slots == nullptr || slots->Player() == nullptr)
        return nullptr;
    Json j = Json::array();
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
        const SlotModel& slot = slots->QuickSlot(k);
        // A slot that shows no stack and a stack index out of range both give null, which becomes
        // an object so the next two keys can be added. An empty, inactive slot 3 reads {"slot": 3,
        // "active": false}; a filled one has index, item and quantity first. "index" is the place
        // in the inventory, "slot" the place on the panel.
        Json entry = slot.ShowsStack() ? Stack(*slots->Player(), slot.IndexInInventory) : Json();
        if (entry.is_null())
            entry = Json::object();
        entry["slot"] = k;
        entry["active"] = slot.IsQuickSlotActive;
        j.push_back(std::move(entry));
    }
    return j;
}

// Shows the input state under the names that input scripts use for buttons, so a dump can be
// compared with the script that drove the run.
Json DumpInput(const Engine& engine) {
    // The cast is there to call Input() from a const Engine; the state is bound to a const
    // reference and only read.
    const InputState& input = const_cast<Engine&>(engine).Input();
    Json buttons = Json::object();
    for (std::size_t i = 0; i < InputState::BUTTON_COUNT; ++i) {
        const auto button = static_cast<InputButton>(i);
        const std::string_view name = ButtonScriptName(button);
        // Buttons without a script name are left out.
        if (!name.empty())
            buttons[std::string(name)] = PressName(input.Button(button).press);
    }
    // A brace list of pairs that each start with a string becomes a JSON object, so every entry
    // here must keep that form.
    return {{"horizontal", Rounded(input.horizontal)},
            {"vertical", Rounded(input.vertical)},
            {"lookX", Rounded(input.lookX)},
            {"lookY", Rounded(input.lookY)},
            {"screenPosition",
             Json::array({Rounded(input.screenPosition.x), Rounded(input.screenPosition.y)})},
            {"buttons", std::move(buttons)}};
}

// Null when the scene has no active MobileController, as there is then no HUD to describe.
Json DumpHud(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const MobileController* mobile =
        scene != nullptr ? scene->FindFirstActiveComponent<MobileController>() : nullptr;
    if (mobile == nullptr)
        return nullptr;
    // The joystick and the two components fetched below may each be missing; their fields then
    // read false or 0, so the keys stay the same whenever the HUD is present.
    const MobileUIController* joystick = mobile->Joystick();
    const auto* visibility = mobile->GetComponent<TouchControlsVisibility>();
    const auto* windows = mobile->GetComponent<HudWindowButtons>();
    Json j = Json::object();
    j["touchControlsShown"] = visibility != nullptr && visibility->IsShown();
    j["flyMode"] = mobile->GetFlyMode();
    j["joystick"] = {{"held", joystick != nullptr && joystick->IsHeld()},
                     {"horizontal", joystick != nullptr ? joystick->Horizontal() : 0.0f},
                     {"vertical", joystick != nullptr ? joystick->Vertical() : 0.0f}};
    j["joystickFinger"] = mobile->JoystickFinger();
    j["lookFinger"] = mobile->LookFinger();
    j["inventoryRequests"] = windows != nullptr ? windows->InventoryRequests() : 0;
    j["shopRequests"] = windows != nullptr ? windows->ShopRequests() : 0;
    j["pauseRequests"] = windows != nullptr ? windows->PauseRequests() : 0;
    return j;
}

} // namespace hm
