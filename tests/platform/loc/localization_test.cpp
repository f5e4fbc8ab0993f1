// Term lookup, language switching, the stored choice, and damaged tables.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/loc/localization.h"
#include "platform/res/temp_tree.h"
#include "platform/store/memory_key_value_store.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs Localization on a small tree of three languages that the fixture writes to a temporary
// directory. The fixture also gathers log lines and language change notices in two lists, so tests
// can check what was reported as well as what was returned. Both hooks are in place before a test
// calls Load, which is why the first notice seen is the one for English. The tables differ on
// purpose: terms missing from German or Portuguese exercise the fallback.
constexpr const char* LANGUAGES = R"json({"Languages":[
    {"Code":"en","Name":"English"},
    {"Code":"de","Name":"Deutsch","Icon":"Flags/de"},
    {"Code":"pt-BR","Name":"Português (Brasil)"}]})json";
constexpr const char* ENGLISH =
    R"({"PushInvFull":"Your inventory is full","Salmon":"Salmon","Version":"Hollowmere 3D {0}"})";
// "Salmon" is left out on purpose: it must come from English.
constexpr const char* GERMAN =
    R"({"PushInvFull":"Dein Inventar ist voll","Version":"Hollowmere 3D {0}"})";
constexpr const char* PORTUGUESE = R"({"PushInvFull":"Seu inventário está cheio"})";

class LocalizationTest : public ::testing::Test {
protected:
    // The sink that was in use is kept so that TearDown can put it back.
    void SetUp() override {
        _previousSink = Log::SetSink(
            [this](LogLevel, std::string_view message) { _log.emplace_back(message); });
        WriteGoodData();
        _changes = Subscription(_localization.OnLanguageChanged,
                                [this](const std::string& code) { _raised.push_back(code); });
    }
    // The test's sink captures this fixture, so it must be gone before the fixture is destroyed,
    // or a later log line would reach a dead object.
    void TearDown() override { Log::SetSink(std::move(_previousSink)); }

    void WriteGoodData() const {
        _tree.Write("data/localization/languages.json", LANGUAGES);
        _tree.Write("data/localization/en.json", ENGLISH);
        _tree.Write("data/localization/de.json", GERMAN);
        _tree.Write("data/localization/pt-BR.json", PORTUGUESE);
    }
    Resources Data() const { return Resources({_tree.Root() / "data"}); }

    test::TempTree _tree;
    Localization _localization;
    Subscription _changes;
    std::vector<std::string> _raised;
    std::vector<std::string> _log;
    Log::Sink _previousSink;
};

TEST_F(LocalizationTest, SwitchingChangesTextsAndNotifiesOnce) {
    _localization.Load(Data());
    ASSERT_EQ(_localization.Languages().size(), 3u);
    EXPECT_EQ(_localization.Languages()[1], (Language{"de", "Deutsch", "Flags/de"}));
    EXPECT_EQ(_localization.CurrentLanguage(), "en");
    EXPECT_EQ(_localization.Get("PushInvFull"), "Your inventory is full");

    EXPECT_TRUE(_localization.SetLanguage("de"));
    // Choosing the current language again succeeds but raises no notice, as the list of notices
    // below shows.
    EXPECT_TRUE(_localization.SetLanguage("de"));
    EXPECT_EQ(_localization.CurrentLanguageIndex(), 1);
    EXPECT_EQ(_localization.Get("PushInvFull"), "Dein Inventar ist voll");

    EXPECT_FALSE(_localization.SetLanguage("fr"));
    // Valid indexes are 0 to 2, so 3 is the first one out of range. This refusal and the one for
    // "fr" each leave one log line and keep German.
    EXPECT_FALSE(_localization.SetLanguageAt(3));
    EXPECT_EQ(_localization.CurrentLanguage(), "de");
    EXPECT_EQ(_log.size(), 2u);

    EXPECT_TRUE(_localization.SetLanguageAt(2));
    EXPECT_EQ(_localization.Get("PushInvFull"), "Seu inventário está cheio");
    // "en" comes from the first Load; the refused calls and the repeated "de" add nothing.
    EXPECT_THAT(_raised, ElementsAre("en", "de", "pt-BR"));

    // Reloading keeps the player's language and tells nobody.
    _localization.Load(Data());
    EXPECT_EQ(_localization.CurrentLanguage(), "pt-BR");
    EXPECT_EQ(_raised.size(), 3u);
}

TEST_F(LocalizationTest, MissingTermFallsBackToEnglishThenToItsKey) {
    _localization.Load(Data());
    _localization.SetLanguage("de");
    EXPECT_EQ(_localization.Get("Salmon"), "Salmon");
    EXPECT_TRUE(_localization.HasTerm("Salmon"));
    EXPECT_TRUE(_log.empty()) << "a fallback to English is not a fault worth a line";

    // A missing key is logged once, however often it is asked for and even after a change of
    // language: the four lookups of PushNoFuel give one line, and PushChestFull gives the second.
    // The empty key and HasTerm log nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(_localization.Get("PushNoFuel"), "PushNoFuel");
    _localization.SetLanguage("en");
    EXPECT_EQ(_localization.Get("PushNoFuel"), "PushNoFuel");
    EXPECT_EQ(_localization.Get("PushChestFull"), "PushChestFull");
    EXPECT_EQ(_localization.Get(""), "");
    EXPECT_FALSE(_localization.HasTerm("PushNoFuel"));
    ASSERT_EQ(_log.size(), 2u);
    EXPECT_THAT(_log[0], HasSubstr("\"PushNoFuel\""));
    EXPECT_THAT(_log[1], HasSubstr("\"PushChestFull\""));
}

TEST_F(LocalizationTest, NothingLoadedReadsKeys) {
    // Before a Load there is no current language, so the code is empty and the index is -1, and
    // even English cannot be chosen.
    EXPECT_EQ(_localization.CurrentLanguage(), "");
    EXPECT_EQ(_localization.CurrentLanguageIndex(), -1);
    EXPECT_EQ(_localization.Get("PushInvFull"), "PushInvFull");
    EXPECT_FALSE(_localization.SetLanguage("en"));
}

TEST_F(LocalizationTest, FormatFillsTheTranslatedPattern) {
    _localization.Load(Data());
    _localization.SetLanguage("de");
    EXPECT_EQ(_localization.Format("Version", "0.1.0"), "Hollowmere 3D 0.1.0");
    // With no pattern to fill, the result is the bare key and the argument is dropped.
    EXPECT_EQ(_localization.Format("MenuTitleWorlds", 5), "MenuTitleWorlds");
}

TEST_F(LocalizationTest, StoredChoiceWinsThenTheSystemLanguage) {
    _localization.Load(Data());
    MemoryKeyValueStore store;
    // The region and the encoding are ignored when no closer match exists, so de_AT.UTF-8 selects
    // "de".
    _localization.AttachStore(store, "de_AT.UTF-8");
    EXPECT_EQ(_localization.CurrentLanguage(), "de");
    EXPECT_FALSE(store.HasKey(Localization::LANGUAGE_KEY)) << "the system's choice is not kept";

    // Unlike the system's choice, a call to SetLanguage is written to the store.
    _localization.SetLanguage("pt-BR");
    EXPECT_EQ(store.GetString(Localization::LANGUAGE_KEY), "pt-BR");

    // A second object with the same store stands for the next start of the program; the stored
    // pt-BR wins over the German system locale.
    Localization next;
    next.Load(Data());
    next.AttachStore(store, "de_DE.UTF-8");
    EXPECT_EQ(next.CurrentLanguage(), "pt-BR");

    // A stored language that is no longer enabled gives way to the system language.
    store.SetString(Localization::LANGUAGE_KEY, "fr");
    Localization after;
    after.Load(Data());
    after.AttachStore(store, "de_CH");
    EXPECT_EQ(after.CurrentLanguage(), "de");
}

TEST_F(LocalizationTest, SystemLocaleMatchesTagThenLanguage) {
    _localization.Load(Data());
    struct Case {
        const char* locale;
        const char* code;
    };
    // The part after a dot or an @ does not count, an underscore matches a hyphen, and case is
    // ignored. The full tag is tried first, then the bare language: de_AT finds "de", but pt_PT
    // finds nothing, because pt-BR belongs to another region and there is no plain "pt".
    for (const Case& c :
         {Case{"de_AT.UTF-8", "de"}, Case{"de@euro", "de"}, Case{"pt_BR.UTF-8", "pt-BR"},
          Case{"PT-br", "pt-BR"}, Case{"pt_PT", ""}, Case{"en", "en"}, Case{"fr_FR", ""},
          Case{"C", ""}, Case{"POSIX", ""}, Case{"", ""}}) {
        EXPECT_EQ(_localization.LanguageForLocale(c.locale), c.code) << c.locale;
    }
}

// Each damaged file stops the load with its path, and the tables already in use stay.
TEST_F(LocalizationTest, DamagedDataIsReportedWithItsPath) {
    struct Case {
        const char* file;
        const char* content; // nullptr: the file is deleted
        const char* reason;
    };
    // Each reason is a fragment of the expected message. The code "../en" is refused while the
    // list is read, since codes become part of a file path. A key given twice is an error too,
    // where a plain JSON parse would quietly keep one of the values.
    const Case cases[] = {
        {"languages.json", R"({"Languages":[{"Code":"en","Name":"English"})", "parse error"},
        {"languages.json", R"([{"Code":"en","Name":"English"}])", "\"Languages\" list"},
        {"languages.json", R"({"Languages":[]})", "no language is enabled"},
        {"languages.json", R"({"Languages":[{"Code":"en"}]})", "has no \"Name\""},
        {"languages.json", R"({"Languages":[{"Code":"../en","Name":"x"}]})", "\"../en\""},
        {"languages.json", R"({"Languages":[{"Code":"en","Name":"A"},{"Code":"en","Name":"B"}]})",
         "listed twice"},
        {"languages.json", nullptr, "missing"},
        {"de.json", R"({"PushInvFull":"Voll",})", "parse error"},
        {"de.json", R"({"PushInvFull":3})", "\"PushInvFull\" is not a text"},
        {"de.json", R"({"PushInvFull":"Voll","PushInvFull":"Ganz voll"})", "given twice"},
        {"de.json", R"(["Voll"])", "expected an object"},
        {"de.json", nullptr, "missing"},
    };
    _localization.Load(Data());
    // German is chosen rather than the first language, so a failed load that reset the choice
    // would be noticed.
    _localization.SetLanguage("de");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.content ? c.content : "(deleted)"));
        // Restores all four files first, so that each case has exactly one damaged or deleted
        // file.
        WriteGoodData();
        const std::string relative = std::string("data/localization/") + c.file;
        if (c.content != nullptr)
            _tree.Write(relative, c.content);
        else
            std::filesystem::remove(_tree.Root() / relative);
        try {
            _localization.Load(Data());
            // Reached only if Load returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "the load must fail";
        } catch (const DataError& error) {
            EXPECT_THAT(error.Path(), HasSubstr(std::string("localization/") + c.file));
            EXPECT_THAT(error.Reason(), HasSubstr(c.reason));
        }
        // Load must have changed nothing before it threw: the choice and the German text are still
        // those of the good load.
        EXPECT_EQ(_localization.CurrentLanguage(), "de");
        EXPECT_EQ(_localization.Get("PushInvFull"), "Dein Inventar ist voll");
    }
}

} // namespace
} // namespace hm
