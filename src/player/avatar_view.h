// AvatarView: the inventory's picture of the player — the third-person body with its worn
// armour and the item in hand, seen from the front by a camera of its own while the character
// panel is on display. The client draws it; headless it only says what would be drawn.
#pragma once

#include "items/inventory_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/model/box_model.h"
#include "platform/ui/camera_image.h"

namespace hm {

class AvatarView : public Component {
public:
    // The camera stands in front of the figure, level with its chest, looking back at it.
    struct Lens {
        float Distance = 3.6f;
        float Height = 0.95f;
        float FieldOfView = 32.0f;
        // The figure is turned a little, so its armour shows as pieces rather than flat plates.
        float FigureTurn = 20.0f;
    };

    // Without a body the player's (its PlayerLooks' third-person body) is found at start.
    AvatarView(Ref<InventoryUI> window, Ref<CameraImage> picture, Ref<BoxModel> body = {})
        : _window(window), _picture(picture), _body(body) {}

    void Start() override;

    // The window is open on the character panel and there is a body to show.
    bool IsShown() const;
    BoxModel* Body() const { return _body.Get(); }
    CameraImage* Picture() const { return _picture.Get(); }
    const Lens& GetLens() const { return _lens; }
    // How many pictures the client drew into it (the state dump: proof it was seen).
    int DrawCount() const { return _drawCount; }
    void CountDraw() { ++_drawCount; }

private:
    Ref<InventoryUI> _window;
    Ref<CameraImage> _picture;
    Ref<BoxModel> _body;
    Lens _lens{};
    int _drawCount = 0;
};

} // namespace hm
