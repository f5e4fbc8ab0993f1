// The shipped tables: they load, and every language translates every English term with the
// same placeholders, so no player ever sees a raw key or a dropped value.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/loc/localization.h"
#include "platform/voxel/world_file/world_file_problem.h"

namespace hm {
namespace {

// Checks the shipped translation tables in two ways: Localization must load them without throwing,
// and the test then parses the same JSON files itself into plain maps. The English map is the
// reference, and each listed language is compared with it term by term, in both directions.
// Placeholders are compared as multisets with their braces kept, so a translation may reorder "{0}
// of {1}" but may not drop, rename or repeat either one.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string::npos)
            found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

// A missing file is recorded as a failure but does not stop the test: "{}" parses to an empty map,
// and the caller then reports the absent terms.
std::map<std::string, std::string> Table(const Resources& data, const std::string& code) {
    const auto text = data.ReadText("localization/" + code + ".json");
    EXPECT_TRUE(text.has_value()) << code;
    return nlohmann::json::parse(text.value_or("{}")).get<std::map<std::string, std::string>>();
}

TEST(LocalizationDataTest, EveryLanguageTranslatesEveryTerm) {
    const Resources data({Resources::DefaultRoots().front()});
    Localization localization;
    ASSERT_NO_THROW(localization.Load(data));
    // Asserted rather than expected, because front() below needs a list that is not empty.
    ASSERT_GE(localization.Languages().size(), 3u);
    EXPECT_EQ(localization.Languages().front().Code, Localization::FALLBACK_LANGUAGE);

    const auto english = Table(data, "en");
    // Terms the game shows by key; a missing one would reach the player as the raw key.
    for (std::string_view term :
         {std::string_view("PushInvFull"), std::string_view("PushNoWorkbench"),
          std::string_view("PushNoFuel"), std::string_view("PushChestFull"),
          std::string_view("MenuTitleWorlds"), std::string_view("createworldtip"),
          std::string_view("loadingtip5"), WORLD_FILE_DAMAGED_KEY, WORLD_FILE_UNREADABLE_KEY,
          WORLD_FILE_PARTLY_KNOWN_KEY, WORLD_FILE_SAVE_FAILED_KEY, WORLD_FILE_SAVE_BLOCKED_KEY,
          WORLD_FILE_BAD_NAME_KEY}) {
        EXPECT_TRUE(english.count(std::string(term))) << term;
    }
    for (const Language& language : localization.Languages()) {
        SCOPED_TRACE(language.Code);
        const auto table = Table(data, language.Code);
        for (const auto& [term, text] : english) {
            const auto it = table.find(term);
            if (it == table.end()) {
                ADD_FAILURE() << "no text for \"" << term << "\"";
                // There is no entry to read here; going on to the next term lets one run list all
                // the gaps.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << term;
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << term;
        }
        // The loop above walks English terms only, so stale or misspelt keys in a translation show
        // up here.
        for (const auto& entry : table)
            EXPECT_TRUE(english.count(entry.first)) << "\"" << entry.first << "\" is not English";
    }
}

} // namespace
} // namespace hm
