// Small builders for the settings and legal windows: panels, localised labels, buttons and
// drop-downs on the interface toolkit, sized for a finger on a phone held in landscape.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/math/math.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"

namespace hm {

class Localization;

// A root canvas of its own, drawn (and hit) above the canvases with a lower order.
GameObject& OverlayCanvas(Scene& scene, std::string name, int sortingOrder);

GameObject& UiChild(GameObject& parent, std::string name);
// A rectangle placed by anchor, size and offset, with a sliced sprite.
GameObject& UiPanel(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                    Vec2 size, Vec2 offset = {0.0f, 0.0f});
// Light text for buttons, dark text for the light window frames.
inline constexpr Color BUTTON_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color FRAME_TEXT{0.16f, 0.16f, 0.2f, 1.0f};

// A text that shows `term` in the current language and follows language switches.
Text& UiLabel(GameObject& parent, std::string term, Localization* localization, float fontSize,
              TextAlignment alignment = TextAlignment::MiddleCenter, Color color = BUTTON_TEXT);
// A button with a localised caption (an empty term leaves it without one).
Button& UiButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor,
                 Vec2 size, Vec2 offset, std::string term, Localization* localization);
Dropdown& UiDropdown(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset);
// A full-screen dimming backdrop that also catches the taps meant for what lies below.
void UiBackdrop(GameObject& parent);

} // namespace hm
