// Typed record loading: a record that fails its reader stops the load with its file and reason.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/res/record_loader.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

using ::testing::HasSubstr;

// JSON files written to a temporary folder are loaded into typed records, and damaged ones must
// surface as a DataError that carries the file path and the reason. LoadRecords is driven with a
// hand-written reader that throws, and LoadJsonRecords with a type that lists its own members. In
// both cases the tests rely on records arriving sorted by name.
struct Recipe {
    std::string Title;
    int Count = 0;
};

// Bad input leaves here as an exception of one of two kinds: the parser's own for broken JSON, or
// the runtime_error below for a missing title. The loader has to turn both into a DataError. The
// default count of 1 differs from the struct's 0, so a test can tell that this reader supplied it.
Recipe ParseRecipe(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    if (!json.is_object() || !json.contains("Title"))
        throw std::runtime_error("the record has no \"Title\"");
    return {json.at("Title").get<std::string>(), json.value("Count", 1)};
}

class RecordLoaderTest : public ::testing::Test {
protected:
    Resources Roots() const { return Resources({_tree.Root() / "data"}); }
    test::TempTree _tree;
};

TEST_F(RecordLoaderTest, LoadsEveryRecordInNameOrder) {
    // Planks is written before Door, so the expected order cannot come from the order of creation.
    _tree.Write("data/Recipes/Build/Planks.json", R"({"Title":"Planks","Count":4})");
    _tree.Write("data/Recipes/Build/Door.json", R"({"Title":"Door"})");
    const auto records = LoadRecords(Roots(), "Recipes/Build", ParseRecipe);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "Door");
    EXPECT_EQ(records[0].Value.Title, "Door");
    EXPECT_EQ(records[0].Value.Count, 1);
    EXPECT_EQ(records[1].Name, "Planks");
    EXPECT_EQ(records[1].Value.Count, 4);
}

TEST_F(RecordLoaderTest, FailureNamesTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text lacks its closing brace, the second is valid JSON without a title, and the
    // third is an empty file.
    for (const Case& c :
         {Case{R"({"Title":"Door")", "parse error"},
          Case{R"({"Count":2})", "the record has no \"Title\""}, Case{"", "parse error"}}) {
        SCOPED_TRACE(c.text);
        // Axe is valid and sorts before Door, so the error must name the second file, not simply
        // the first one read.
        _tree.Write("data/Recipes/Build/Axe.json", R"({"Title":"Axe"})");
        const auto bad = _tree.Write("data/Recipes/Build/Door.json", c.text);
        try {
            LoadRecords(Roots(), "Recipes/Build", ParseRecipe);
            ADD_FAILURE() << "a damaged record must stop the load";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Path(), bad.string());
            EXPECT_THAT(error.Reason(), HasSubstr(c.reason));
            EXPECT_EQ(std::string(error.what()), error.Path() + ": " + error.Reason());
        }
    }
}

struct Skin {
    std::string Name;
    int VideoCost = 2;
    bool IsFree = false;
    // The visitor receives every member by reference with its JSON name, so a reading visitor can
    // fill the fields in place. A member left out here would not be loaded.
    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("VideoCost", VideoCost);
        v("IsFree", IsFree);
    }
};

TEST_F(RecordLoaderTest, ProjectReaderFillsRecordsAndNamesTheBadOne) {
    // "Extra" has no matching member and must be ignored, while the absent VideoCost must stay at
    // 2.
    _tree.Write("data/Skins/Knight.json", R"({"Name":"Knight","IsFree":true,"Extra":1})");
    _tree.Write("data/Skins/Alex.json", R"({"Name":"Alex","VideoCost":5})");
    const auto skins = LoadJsonRecords<Skin>(Roots(), "Skins/");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0].Value.Name, "Alex");
    EXPECT_EQ(skins[0].Value.VideoCost, 5);
    EXPECT_EQ(skins[1].Value.VideoCost, 2) << "a missing member keeps its default";
    EXPECT_TRUE(skins[1].Value.IsFree);

    // The value is a string where a bool is expected. The reason has to name the member, since the
    // path alone would not show which value is wrong.
    const auto bad = _tree.Write("data/Skins/Zombie.json", R"({"Name":"Zombie","IsFree":"yes"})");
    try {
        LoadJsonRecords<Skin>(Roots(), "Skins");
        ADD_FAILURE() << "a record of the wrong type must stop the load";
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), bad.string());
        EXPECT_THAT(error.Reason(), HasSubstr("IsFree"));
    }
}

} // namespace
} // namespace hm
