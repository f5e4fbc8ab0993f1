// The provisional play button: a canvas over the menu with one button and its label.
#include "scenes/play_button_section.h"

#include <string>

#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hm {

// Builds a canvas root, a centred button under it and a label under the button, each as a child of
// the one before. The click handler, hooked up while the button is built, loads the world scene
// through the engine that owns this scene.
void BuildPlayButton(Scene& scene, const GameServices& /*services*/) {
    GameObject& root = scene.CreateObject(std::string(PLAY_MENU_ROOT));
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.MatchWidthOrHeight = 1.0f;
    root.AddComponent<RectTransform>();

    GameObject& button = scene.CreateObject(std::string(PLAY_BUTTON_NAME), &root.GetTransform());
    button.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {420.0f, 140.0f});
    Image& image = button.AddComponent<Image>();
    image.Sprite = "Textures/UI/ButtonGreen";
    image.Type = ImageType::Sliced;
    image.Tint = {1.0f, 1.0f, 1.0f, 1.0f};
    Button& press = button.AddComponent<Button>();
    // The handler keeps a plain pointer to the scene, so the scene has to live as long as the
    // button can be clicked.
    Scene* owner = &scene;
    press.OnClick.Subscribe([owner] { owner->GetEngine().LoadScene(WORLD_SCENE_NAME); });

    GameObject& label = scene.CreateObject("Label", &button.GetTransform());
    label.AddComponent<RectTransform>().StretchToParent();
    Text& text = label.AddComponent<Text>();
    text.Value = "Play";
    text.FontSize = 64.0f;
    text.Alignment = TextAlignment::MiddleCenter;
    text.Tint = {1.0f, 1.0f, 1.0f, 1.0f};
    // The label covers the whole button. Kept out of raycasts, it lets a press on the word land on
    // the button's image beneath.
    text.RaycastTarget = false;
}

} // namespace hm
