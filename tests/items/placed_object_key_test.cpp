// The two key forms of placed objects' records: the documented one, read as a fallback, and
// the one records are written under, which also names the chunk.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "items/item_save_struct.h"
#include "items/placed_object_key.h"
#include "items_scene.h"

namespace hm {
namespace {

TEST(PlacedObjectKeyTest, TheDocumentedFormJoinsItsPartsWithoutSeparators) {
    EXPECT_EQ(PlacedObjectKey::Documented({"W", GameMode::SurvivalMode}, "CookData", 1234),
              "WSurvivalModeCookData1234");
    // The space in the world's name is kept as it is, and an object number of 0 is written out as
    // a digit, not left off.
    EXPECT_EQ(PlacedObjectKey::Documented({"My world", GameMode::CreativeMode}, "ChestData", 0),
              "My worldCreativeModeChestData0");
}

TEST(PlacedObjectKeyTest, ObjectsOfDifferentPlacesWorldsOrModesNeverShareAKey) {
    const WorldIdentity w{"W", GameMode::SurvivalMode};
    // Each entry changes one thing against an earlier one: chunk, object number, sign, title, mode
    // or world name. The last is the documented form of the first entry's object, so the two forms
    // must differ as well.
    const std::string keys[] = {
        PlacedObjectKey::InChunk(w, "ChestData", {0, 0, 0}, 12),
        PlacedObjectKey::InChunk(w, "ChestData", {1, 0, 0}, 12),
        PlacedObjectKey::InChunk(w, "ChestData", {1, 0, 0}, 2),
        PlacedObjectKey::InChunk(w, "ChestData", {-1, 0, 0}, 12),
        PlacedObjectKey::InChunk(w, "CookData", {0, 0, 0}, 12),
        PlacedObjectKey::InChunk({"W", GameMode::CreativeMode}, "ChestData", {0, 0, 0}, 12),
        // Names that end in digits or hold the separators cannot fake another place's key.
        PlacedObjectKey::InChunk({"W1", GameMode::SurvivalMode}, "ChestData", {0, 0, 0}, 2),
        PlacedObjectKey::InChunk({"W@0,0,0#1", GameMode::SurvivalMode}, "ChestData", {0, 0, 0}, 2),
        PlacedObjectKey::Documented(w, "ChestData", 12),
    };
    EXPECT_EQ(keys[0], "WSurvivalModeChestData@0,0,0#12");
    // The set drops duplicates, so its size equals the array's only if all nine keys differ. A
    // failure shows how many collided, not which; keys[0] is compared in full above because
    // records are stored under that exact text.
    EXPECT_EQ(std::set<std::string>(std::begin(keys), std::end(keys)).size(), std::size(keys));
}

TEST(ItemSaveStructTest, UnknownTitlesAndEmptySlotsComeBackAsTheyWereSaved) {
    const auto catalogue = test::MakeRulesCatalogue();
    // The item is compared by pointer with the catalogue's own definition, so loading must look
    // the title up, not build a new definition.
    const ItemStack known = FromSaveStruct({"Stone", 12.0f}, catalogue.get());
    EXPECT_EQ(known.item, catalogue->FindItem("Stone"));
    EXPECT_EQ(known.quantity, 12.0f);

    const ItemStack unknown = FromSaveStruct({"Obsidian", 3.0f}, catalogue.get());
    EXPECT_EQ(unknown.item, nullptr);
    EXPECT_EQ(unknown.quantity, 3.0f);
    // ToSaveStruct receives nothing but the stack, so a stack with a null item still has to carry
    // the title it was loaded with. Otherwise saving again would lose "Obsidian".
    const ItemSaveStruct again = ToSaveStruct(unknown);
    EXPECT_EQ(again.Title, "Obsidian");
    EXPECT_EQ(again.Quality, 3.0f);

    // An empty slot is a missing title, not an empty text, and must be written back as missing.
    const ItemStack empty = FromSaveStruct({std::nullopt, 0.0f}, catalogue.get());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(ToSaveStruct(empty).Title.has_value());
}

} // namespace
} // namespace hm
