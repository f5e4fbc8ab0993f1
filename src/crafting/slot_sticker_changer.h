// SlotStickerChanger: the corner sticker of a closed recipe's cell that says how it opens — by
// rewarded videos or as a daily gift.
#pragma once

#include "crafting/recipe.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class SlotStickerChanger : public Component {
public:
    SlotStickerChanger(Ref<GameObject> videoSticker, Ref<GameObject> giftSticker)
        : _videoSticker(videoSticker), _giftSticker(giftSticker) {}

    // Survival: the video sticker for any recipe that costs videos. Creative: none for a free
    // recipe, the video sticker for a premium one, the gift sticker for a gift.
    void Show(const Recipe& recipe);
    void Hide();

    bool IsVideoStickerShown() const;
    bool IsGiftStickerShown() const;

private:
    Ref<GameObject> _videoSticker;
    Ref<GameObject> _giftSticker;
};

} // namespace hm
