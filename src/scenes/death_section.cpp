// Builds the death window, the respawner and the backpack template.
#include "scenes/death_section.h"

#include <string>

#include "chests/back_pack.h"
#include "platform/engine/game_object.h"
#include "platform/model/box_model.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/world_file/save_marker.h"
#include "player/die_window.h"
#include "player/player_respawner.h"
#include "player/rewarded_video.h"
#include "scenes/pop_ups_section.h"
#include "scenes/scene_section.h"
#include "scenes/settings_widgets.h"

namespace hm {

namespace {
// Builds the window shown on death, the respawner behind it and the template of the dropped
// backpack. The window and the respawner need each other: the respawner receives the window when
// it is created, and the window is told of the respawner afterwards. The respawner also gets the
// rewarded-video object and the video button with its image. The backpack template is separate and
// is registered once, before a backpack is made from it.
constexpr Vec2 PANEL_SIZE{900.0f, 520.0f};
constexpr Vec2 BUTTON_SIZE{250.0f, 200.0f};
// Distance between button centres. With buttons 250 wide it leaves gaps of 30, and the row takes 2
// * 280 + 250 = 810 of the panel's 900.
constexpr float BUTTON_SPACING = 280.0f;
constexpr float BACKPACK_SIZE = 0.6f;
} // namespace

// A second call finds the path taken and changes nothing. The builder runs for each backpack made,
// and the save marker carries the same path the template is registered under.
void RegisterBackPackPrefab(PrefabRegistry& prefabs) {
    if (prefabs.Contains(BackPack::TEMPLATE_PATH))
        return;
    prefabs.Register(std::string(BackPack::TEMPLATE_PATH), [](GameObject& root) {
        root.AddComponent<BackPack>();
        root.AddComponent<SaveMarker>(std::string(BackPack::TEMPLATE_PATH));
        root.AddComponent<BoxCollider>().SetSize(Vec3(BACKPACK_SIZE));
        GameObject& model = root.GetScene().CreateObject("Model", &root.GetTransform());
        model.GetTransform().SetLocalScale(Vec3(BACKPACK_SIZE));
        // Lowers the model by half the box's size, 0.6 * 0.5 = 0.3, so its origin is level with
        // the bottom of a box centred on the root.
        model.GetTransform().SetLocalPosition({0.0f, -BACKPACK_SIZE * 0.5f, 0.0f});
        model.AddComponent<BoxModel>().Rig = "Chest";
    });
}

void BuildDeath(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& window = UiChild(InterfaceRoot(scene), "DieWindow");
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, PANEL_SIZE);
    GameObject& title = UiChild(frame, "Title");
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {800.0f, 90.0f}, {0.0f, -24.0f});
    UiLabel(title, "DieTitle", loc, 48.0f, TextAlignment::MiddleCenter, FRAME_TEXT);

    Button& video = UiButton(frame, "RespawnForVideo", "Textures/UI/ButtonGreen", {0.5f, 0.5f},
                             BUTTON_SIZE, {-BUTTON_SPACING, -40.0f}, "DieRespawnVideo", loc);
    Button& free = UiButton(frame, "RespawnFree", "Textures/UI/Button", {0.5f, 0.5f}, BUTTON_SIZE,
                            {0.0f, -40.0f}, "DieRespawnFree", loc);
    Button& bed = UiButton(frame, "RespawnBesideBed", "Textures/UI/Button", {0.5f, 0.5f},
                           BUTTON_SIZE, {BUTTON_SPACING, -40.0f}, "DieRespawnBed", loc);
    // DieWindow sits on the outer window object, not on the panel. The bed button's image is
    // handed over separately, next to the button itself.
    DieWindow& die = window.AddComponent<DieWindow>(
        DieWindow::Parts{Ref<Button>(video), Ref<Button>(free), Ref<Button>(bed),
                         Ref<Image>(*bed.GetGameObject().GetComponent<Image>())});
    // Only the panel starts switched off. The window object stays active, and so does the
    // DieWindow on it.
    panel.SetActive(false);

    // The ads service may be null in a bare scene; the object is created all the same, because the
    // respawner's parts refer to it.
    RewardedVideo& ads =
        SceneRoot(scene, "RewardedVideo").AddComponent<RewardedVideo>(services.ads);
    PlayerRespawner::Parts parts;
    parts.Window = die;
    parts.Ads = ads;
    parts.AdsButton = video;
    parts.ButtonAds = *video.GetGameObject().GetComponent<Image>();
    PlayerRespawner& respawner =
        CreateUnderRoot(scene, "Player", "PlayerRespawner").AddComponent<PlayerRespawner>(parts);
    // Closes the loop between the two. It has to come last, since the respawner could not be
    // created before the window existed.
    die.SetRespawner(respawner);
}

} // namespace hm
