// SlotStickerChanger: which sticker a recipe cell wears.
#include "crafting/slot_sticker_changer.h"

#include "items/played_world.h"
#include "platform/ui/widget_refs.h"

namespace hm {

// Picks at most one of two stickers for a recipe: by its receipt type in creative worlds,
// otherwise by whether its video cost is non-zero. Show sets both stickers on each call, the
// unwanted one to hidden, so a cell that changes recipe drops its old sticker without a Hide in
// between.
void SlotStickerChanger::Show(const Recipe& recipe) {
    bool isVideo = false;
    bool isGift = false;
    if (!PlayedWorld::IsCreative()) {
        isVideo = recipe.VideoCost != 0;
    } else if (recipe.Receipt == ReceiptType::Premium) {
        isVideo = true;
    } else if (recipe.Receipt == ReceiptType::Gift) {
        isGift = true;
    }
    SetShown(_videoSticker, isVideo);
    SetShown(_giftSticker, isGift);
}

void SlotStickerChanger::Hide() {
    SetShown(_videoSticker, false);
    SetShown(_giftSticker, false);
}

bool SlotStickerChanger::IsVideoStickerShown() const {
    const GameObject* go = _videoSticker.Get();
    return go != nullptr && go->ActiveSelf();
}

bool SlotStickerChanger::IsGiftStickerShown() const {
    const GameObject* go = _giftSticker.Get();
    return go != nullptr && go->ActiveSelf();
}

} // namespace hm
