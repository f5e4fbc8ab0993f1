// The settings and legal windows' widget builders.
#include "scenes/settings_widgets.h"

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/localized_text.h"

namespace hm {

// Assembles interface pieces from scene objects and returns them so that the caller can wire
// events or adjust fields. UiLabel and UiBackdrop grow from a stretched UiChild, while UiButton
// and UiDropdown grow from a placed UiPanel. The canvas lays out in 1280 by 720 reference units,
// so the sizes and offsets passed to the other builders are in those units, not in screen pixels.
GameObject& OverlayCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& root = scene.CreateObject(std::move(name));
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.ReferenceResolution = {1280.0f, 720.0f};
    canvas.MatchWidthOrHeight = 0.5f;
    canvas.SortingOrder = sortingOrder;
    root.AddComponent<RectTransform>().StretchToParent();
    return root;
}

GameObject& UiChild(GameObject& parent, std::string name) {
    GameObject& go = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    go.AddComponent<RectTransform>().StretchToParent();
    return go;
}

GameObject& UiPanel(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                    Vec2 size, Vec2 offset) {
    GameObject& go = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    go.AddComponent<RectTransform>().Place(anchor, size, offset);
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.Type = ImageType::Sliced;
    image.Tint = {1.0f, 1.0f, 1.0f, 1.0f};
    return go;
}

Text& UiLabel(GameObject& parent, std::string term, Localization* localization, float fontSize,
              TextAlignment alignment, Color color) {
    GameObject& go = UiChild(parent, "Label");
    // Applied after UiChild has stretched the object, so it is relative to the parent: on an 84 by
    // 84 button the text gets 60 by 72.
    go.GetComponent<RectTransform>()->SizeDelta = {-24.0f, -12.0f};
    Text& text = go.AddComponent<Text>();
    text.FontSize = fontSize;
    text.Alignment = alignment;
    text.Tint = color;
    // The text covers most of its parent, so it must not take the touches meant for a button
    // underneath.
    text.RaycastTarget = false;
    go.AddComponent<LocalizedText>(Ref<Text>(text), std::move(term), localization);
    return text;
}

Button& UiButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                 Vec2 size, Vec2 offset, std::string term, Localization* localization) {
    GameObject& go = UiPanel(parent, std::move(name), sprite, anchor, size, offset);
    Button& button = go.AddComponent<Button>();
    // Tested before the term is moved into the label.
    if (!term.empty())
        UiLabel(go, std::move(term), localization, 30.0f);
    return button;
}

Dropdown& UiDropdown(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset) {
    GameObject& go = UiPanel(parent, std::move(name), "Textures/UI/Button", anchor, size, offset);
    Dropdown& dropdown = go.AddComponent<Dropdown>();
    GameObject& caption = UiChild(go, "Caption");
    Text& text = caption.AddComponent<Text>();
    text.FontSize = 30.0f;
    text.Alignment = TextAlignment::MiddleCenter;
    text.Tint = BUTTON_TEXT;
    text.RaycastTarget = false;
    dropdown.CaptionText = Ref<Text>(text);
    // List rows are as tall as the closed control, so a height of 64 gives rows of 64.
    dropdown.ItemHeight = size.y;
    dropdown.ListStyle.ListSprite = "Textures/UI/Panel";
    dropdown.ListStyle.ItemSprite = "Textures/UI/ButtonWhite";
    dropdown.ListStyle.ItemTint = {0.85f, 0.87f, 0.9f, 1.0f};
    dropdown.ListStyle.ItemFontSize = 30.0f;
    dropdown.ListStyle.ItemTextTint = FRAME_TEXT;
    dropdown.ListStyle.ItemAlignment = TextAlignment::MiddleCenter;
    return dropdown;
}

// Add it before the window's panel, because later children are drawn over earlier ones. Its image
// keeps the default RaycastTarget, unlike the labels, and that lets it catch taps. At 0.6 alpha,
// white below shows at 0.4 brightness.
void UiBackdrop(GameObject& parent) {
    GameObject& go = UiChild(parent, "Backdrop");
    Image& image = go.AddComponent<Image>();
    image.Sprite = "Textures/UI/White";
    image.Tint = {0.0f, 0.0f, 0.0f, 0.6f};
}

} // namespace hm
