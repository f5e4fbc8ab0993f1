// Item properties, stacks and the two catalogue lookups.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {
namespace {

// Pins down how item properties are read and written as text, when two stacks count as equal, what
// a new item holds, and how the catalogue finds items. The tests build definitions from name and
// value pairs, read them back as typed values and pass a default that must come back when no
// usable value exists. Most defaults differ from the stored value, so a fallback cannot pass for a
// hit.
ItemDefinition WithProperties(std::vector<ItemProperty> properties) {
    ItemDefinition item;
    item.properties = std::move(properties);
    return item;
}

TEST(ItemPropertyTest, NamesMatchWithoutLetterCaseAndFirstEntryWins) {
    const ItemDefinition item = WithProperties(
        {{"HITDAMAGE", "7"}, {"hitDamage", "9"}, {"hitDelay", "0.35"}, {"idInPool", "Sword"}});
    // Three things could come back here: 7 from the first entry, 9 from the entry spelled exactly
    // like the query, or the default 5. Position in the list beats exact spelling.
    EXPECT_EQ(item.GetPropertyValue<int>("hitDamage", 5), 7);
    EXPECT_FLOAT_EQ(item.GetPropertyValue<float>("HitDelay", 1.0f), 0.35f);
    EXPECT_EQ(item.GetPropertyValue<std::string>("IDINPOOL", std::string()), "Sword");

    int value = -1;
    // This overload reports whether the property was found and writes the default on a miss, so
    // value goes from 7 to 3 below instead of keeping its old content.
    EXPECT_TRUE(item.GetPropertyValue<int>("hitdamage", value, 5));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(item.GetPropertyValue<int>("hitRange", value, 3));
    EXPECT_EQ(value, 3);
}

TEST(ItemPropertyTest, MissingPropertiesGiveTheDefault) {
    // The list is optional: none has no list at all, while empty has one without entries. Both
    // must give 0.5.
    ItemDefinition none;
    EXPECT_FLOAT_EQ(none.GetPropertyValue<float>("hitDelay", 0.5f), 0.5f);
    const ItemDefinition empty = WithProperties({});
    EXPECT_FLOAT_EQ(empty.GetPropertyValue<float>("hitDelay", 0.5f), 0.5f);
    // Numbers are read with '.' only; a comma is not a decimal point.
    const ItemDefinition comma = WithProperties({{"hitDelay", "0,5"}});
    EXPECT_FLOAT_EQ(comma.GetPropertyValue<float>("hitDelay", 2.0f), 2.0f);
}

TEST(ItemPropertyTest, UnsupportedTypeLogsTheErrorAndGivesTheDefault) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the previous sink has to be back in place before
    // this test returns.
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const ItemDefinition item = WithProperties({{"weight", "2.5"}});
    const double value = item.GetPropertyValue<double>("weight", 1.25);
    // Starts as true so that false afterwards proves the default was written.
    bool flag = true;
    const bool found = item.GetPropertyValue<bool>("weight", flag, false);
    Log::SetSink(previous);
    EXPECT_DOUBLE_EQ(value, 1.25);
    EXPECT_FALSE(found);
    EXPECT_FALSE(flag);
    // One line for each of the two reads, double and bool.
    EXPECT_THAT(lines, ::testing::ElementsAre("Only int, float or string types are supported.",
                                              "Only int, float or string types are supported."));
}

TEST(ItemPropertyTest, SetChangesTheFirstMatchOrAppends) {
    ItemDefinition item = WithProperties({{"value", "1"}, {"VALUE", "2"}});
    item.SetPropertyValue("Value", "3");
    ASSERT_EQ(item.properties->size(), 2u);
    EXPECT_EQ((*item.properties)[0].value, "3");
    EXPECT_EQ((*item.properties)[1].value, "2");
    item.SetPropertyValue("rarity", "5");
    ASSERT_EQ(item.properties->size(), 3u);
    EXPECT_EQ((*item.properties)[2], (ItemProperty{"rarity", "5"}));

    // No list exists yet, so the setter has to create it before appending.
    ItemDefinition bare;
    bare.SetPropertyValue("weight", "4");
    ASSERT_TRUE(bare.properties.has_value());
    EXPECT_EQ(bare.GetPropertyValue<int>("weight", 0), 4);
}

ItemStack Stack(const ItemDefinition& item, float quantity) {
    ItemStack stack;
    // The stack keeps a pointer, so the definition must outlive it.
    stack.item = &item;
    stack.quantity = quantity;
    return stack;
}

TEST(ItemStackTest, StacksCompareByDefinitionOnly) {
    ItemDefinition a;
    ItemDefinition b;
    EXPECT_EQ(Stack(a, 3.0f), Stack(a, 7.0f));
    // Both definitions are default-made with equal content, so it is their identity that sets the
    // stacks apart.
    EXPECT_NE(Stack(a, 3.0f), Stack(b, 3.0f));
    EXPECT_TRUE(ItemStack::EMPTY.IsEmpty());
    EXPECT_EQ(ItemStack::EMPTY.quantity, 0.0f);
}

TEST(ItemDefinitionTest, NewRecordDefaults) {
    const ItemDefinition item;
    EXPECT_TRUE(item.canBePickedUp);
    EXPECT_EQ(item.lightIntensity, 15);
    EXPECT_EQ(item.tintColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(item.GameType, GameMode::SurvivalMode);
    EXPECT_FALSE(item.properties.has_value());
    EXPECT_EQ(ItemDefinition::commonProperties.front(), "hitDamage");
    EXPECT_EQ(ItemDefinition::commonProperties.back(), "(user defined)");
}

TEST(ItemCatalogueTest, TitleAndAssetNameLookupsCompareDifferentKeys) {
    VoxelCatalogue catalogue;
    ItemDefinition salmon;
    salmon.name = "CatchSalmon";
    salmon.title = "Salmon";
    ItemDefinition nameless;
    nameless.name = "Stick";
    // The lookups below are compared by address with these references, so s must stay valid while
    // the second item is added.
    const ItemDefinition& s = catalogue.AddItem(salmon);
    const ItemDefinition& n = catalogue.AddItem(nameless);

    EXPECT_EQ(catalogue.GetItemByTitle("Salmon").item, &s);
    EXPECT_EQ(catalogue.GetItemByTitle("Salmon").quantity, 1.0f);
    EXPECT_TRUE(catalogue.GetItemByTitle("CatchSalmon").IsEmpty());
    EXPECT_EQ(catalogue.GetItemByName("CatchSalmon").item, &s);
    EXPECT_TRUE(catalogue.GetItemByName("Salmon").IsEmpty());
    EXPECT_EQ(s.GetTitleOrName(), "Salmon");
    EXPECT_EQ(n.GetTitleOrName(), "Stick");
    EXPECT_EQ(catalogue.Items().size(), 2u);
}

} // namespace
} // namespace hm
