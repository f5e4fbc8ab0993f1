// Pop-up panels: a toast near the top of the screen and a centred information box.
#include "scenes/pop_ups_section.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_section.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {

namespace {
// Builds the interface canvas and, on it, two pop-ups of the same shape. In each, an outer object
// carries the component and stays active, while its "Panel" child holds the visuals and starts
// inactive. The components receive references to the panel and its text when they are constructed,
// so those parts are built first. InterfaceRoot creates the canvas on first use, so sections can
// call it in any order.
constexpr std::string_view UI_ROOT = "UI";

// Fills the parent; the rectangle is returned so that a caller can inset it afterwards.
RectTransform& AddRect(GameObject& go) {
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

Text& AddLabel(GameObject& parent, float fontSize) {
    GameObject& go = Child(parent, "Text");
    RectTransform& rect = AddRect(go);
    // On a stretched rectangle this is added to the parent's size, leaving a margin of 24 at each
    // side and 16 above and below. In the 720 by 96 toast the text gets 672 by 64.
    rect.SizeDelta = {-48.0f, -32.0f};
    Text& text = go.AddComponent<Text>();
    text.FontSize = fontSize;
    text.Alignment = TextAlignment::MiddleCenter;
    return text;
}
} // namespace

// The Canvas component marks the root as already set up, so repeated calls return the same object
// without adding a second canvas or rectangle.
GameObject& InterfaceRoot(Scene& scene) {
    GameObject& root = SceneRoot(scene, UI_ROOT);
    if (!root.GetComponent<Canvas>()) {
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas.ReferenceResolution = {1280.0f, 720.0f};
        // Halfway between matching the width and matching the height, so neither alone decides the
        // scale.
        canvas.MatchWidthOrHeight = 0.5f;
        root.AddComponent<RectTransform>().StretchToParent();
    }
    return root;
}

void BuildPopUps(Scene& scene, const GameServices& services) {
    GameObject& ui = InterfaceRoot(scene);

    GameObject& toast = Child(ui, "UniversalPopUp");
    AddRect(toast);
    GameObject& toastPanel = Child(toast, "Panel");
    // Hangs from the middle of the screen's top edge, 96 units down in the reference layout, so it
    // covers heights 96 to 192 below the top.
    toastPanel.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {720.0f, 96.0f}, {0.0f, -96.0f});
    // The generated sprites live under "Textures/": a bare "UI/..." name drew the
    // missing-texture colour.
    Image& toastBack = toastPanel.AddComponent<Image>();
    toastBack.Sprite = "Textures/UI/Panel";
    toastBack.Type = ImageType::Sliced;
    CanvasGroup& toastGroup = toastPanel.AddComponent<CanvasGroup>();
    // Starts transparent and lets touches through to whatever lies beneath it.
    toastGroup.Alpha = 0.0f;
    toastGroup.BlocksRaycasts = false;
    Text& toastText = AddLabel(toastPanel, 28.0f);
    toastPanel.SetActive(false);
    toast
        .AddComponent<UniversalPopUp>(Ref<GameObject>(toastPanel), Ref<CanvasGroup>(toastGroup),
                                      Ref<Text>(toastText))
        .SetLocalization(services.localization);

    GameObject& info = Child(ui, "WindowInfoPopUp");
    AddRect(info);
    GameObject& infoPanel = Child(info, "Panel");
    infoPanel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {760.0f, 420.0f});
    Image& infoBack = infoPanel.AddComponent<Image>();
    infoBack.Sprite = "Textures/UI/Window";
    infoBack.Type = ImageType::Sliced;
    Text& infoText = AddLabel(infoPanel, 30.0f);
    // Dark on the light window, as the windows' own texts.
    infoText.Tint = {0.16f, 0.16f, 0.2f, 1.0f};
    GameObject& close = Child(infoPanel, "Close");
    // Anchored to the panel's top right corner; the negative offsets pull it inwards.
    close.AddComponent<RectTransform>().Place({1.0f, 1.0f}, {72.0f, 72.0f}, {-44.0f, -44.0f});
    Image& closeBack = close.AddComponent<Image>();
    closeBack.Sprite = "Textures/UI/ButtonRed";
    closeBack.Type = ImageType::Sliced;
    GameObject& cross = Child(close, "Icon");
    cross.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {48.0f, 48.0f});
    Image& crossImage = cross.AddComponent<Image>();
    crossImage.Sprite = "Textures/UI/Close";
    // The icon lies over the button, so it must not take the touches meant for it.
    crossImage.RaycastTarget = false;
    Button& closeButton = close.AddComponent<Button>();
    infoPanel.SetActive(false);
    auto& popUp =
        info.AddComponent<WindowInfoPopUp>(Ref<GameObject>(infoPanel), Ref<Text>(infoText));
    popUp.SetLocalization(services.localization);
    // The listener holds a Ref instead of a plain pointer, so a press after the pop-up is gone
    // does nothing.
    const Ref<WindowInfoPopUp> popUpRef(popUp);
    closeButton.OnClick.AddSceneListener([popUpRef] {
        if (WindowInfoPopUp* p = popUpRef.Get())
            p->Close();
    });
}

} // namespace hm
