// The "Loading" scene: the game's name over a progress bar, and the object that hands over to
// the main menu.
#include "scenes/loading_scene.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/app_services_section.h"
#include "worlds/loading_progress_bar.h"
#include "worlds/main_menu_loader.h"

namespace hm {

namespace {
// Builds shared services first, then the loader, then a canvas whose progress bar receives
// references to that loader and to its own fill rectangle. The code here only creates and links
// objects: it neither moves the bar nor changes scene. Background, title and bar hang from one
// stretched root, so they share its scaling.
constexpr float BAR_WIDTH = 640.0f;
constexpr float BAR_HEIGHT = 28.0f;
} // namespace

void BuildLoadingScene(Scene& scene, const GameServices& services) {
    BuildAppServices(scene, services);
    MainMenuLoader& loader = scene.CreateObject("Loader").AddComponent<MainMenuLoader>();

    GameObject& root = scene.CreateObject("UI");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Sizes below are in units of this reference, so the 640 wide bar takes half of a 1280 wide
    // layout.
    canvas.ReferenceResolution = {1280.0f, 720.0f};
    canvas.MatchWidthOrHeight = 0.5f;
    root.AddComponent<RectTransform>().StretchToParent();

    GameObject& back = scene.CreateObject("Background", &root.GetTransform());
    back.AddComponent<RectTransform>().StretchToParent();
    back.AddComponent<Image>().Tint = {0.10f, 0.12f, 0.16f, 1.0f};

    GameObject& title = scene.CreateObject("Title", &root.GetTransform());
    title.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {1000.0f, 160.0f}, {0.0f, 60.0f});
    Text& name = title.AddComponent<Text>();
    name.Value = "Hollowmere 3D";
    name.FontSize = 96.0f;
    name.Alignment = TextAlignment::MiddleCenter;
    name.RaycastTarget = false;

    GameObject& bar = scene.CreateObject("ProgressBar", &root.GetTransform());
    bar.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {BAR_WIDTH, BAR_HEIGHT}, {0.0f, -90.0f});
    Image& barBack = bar.AddComponent<Image>();
    barBack.Sprite = "Textures/UI/BarBackground";
    barBack.Type = ImageType::Sliced;
    GameObject& fill = scene.CreateObject("Fill", &bar.GetTransform());
    RectTransform& fillRect = fill.AddComponent<RectTransform>();
    // The fill starts at width 0 on the bar's left edge. Its left pivot makes it widen to the
    // right only; a centred pivot would push half of each gain out past the left end.
    fillRect.Place({0.0f, 0.5f}, {0.0f, BAR_HEIGHT});
    fillRect.Pivot = {0.0f, 0.5f};
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.Sprite = "Textures/UI/BarFill";
    fillImage.Type = ImageType::Sliced;
    // BAR_WIDTH is also the width of the bar's back, so a fill of that width covers it exactly.
    bar.AddComponent<LoadingProgressBar>(Ref<MainMenuLoader>(loader), Ref<RectTransform>(fillRect),
                                         BAR_WIDTH);
}

} // namespace hm
