// ItemSaveStruct: stacks to saved records and back.
#include "items/item_save_struct.h"

namespace hm {

// Converts stacks to saved records and back by title; a title that finds no item survives in
// missingTitle for the next save.
ItemSaveStruct ToSaveStruct(const ItemStack& stack) {
    ItemSaveStruct saved;
    if (stack.item != nullptr || !stack.missingTitle.empty())
        saved.Title = stack.SavedTitle();
    saved.Quality = stack.quantity;
    return saved;
}

ItemStack FromSaveStruct(const ItemSaveStruct& saved, const VoxelCatalogue* catalogue) {
    // An empty string counts as no title, and the saved quantity is dropped with it.
    if (!saved.Title || saved.Title->empty())
        return ItemStack::EMPTY;
    const ItemDefinition* item = catalogue != nullptr ? catalogue->FindItem(*saved.Title) : nullptr;
    ItemStack stack{item, saved.Quality};
    if (item == nullptr)
        stack.missingTitle = *saved.Title;
    return stack;
}

} // namespace hm
