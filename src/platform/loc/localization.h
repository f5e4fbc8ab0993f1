// Term tables per language, the enabled languages, the current language and switching.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/loc/language.h"
#include "platform/loc/text_format.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/store/key_value_store.h"

namespace hm {

// Data layout (under the data root):
//   localization/languages.json  {"Languages":[{"Code":"en","Name":"English","Icon":""},…]}
//                                the enabled languages in display order
//   localization/<Code>.json     {"PushInvFull":"Your inventory is full",…} a flat table
// A term missing in the current language falls back to English; a term missing everywhere
// reads as its key and is logged once per key.
class Localization {
public:
    static constexpr std::string_view FOLDER = "localization";
    static constexpr std::string_view LANGUAGES_FILE = "localization/languages.json";
    static constexpr std::string_view FALLBACK_LANGUAGE = "en";
    // The key under which the player's choice is kept in the persistent store.
    static constexpr std::string_view LANGUAGE_KEY = "CurrentLanguage";

    // Raised after the current language changed, with the new code.
    Event<const std::string&> OnLanguageChanged;

    // Reads the language list and every table; throws DataError naming the file at the
    // first missing or malformed one, leaving this object unchanged. The current language
    // stays if it is still enabled, else it becomes the first enabled language.
    void Load(const Resources& resources);

    // Remembers where the choice is kept. The stored choice wins; without one, the language
    // of `systemLocale` ("de_DE.UTF-8") if it is enabled. A choice taken from the system is
    // not stored, so the game follows the system until the player picks a language.
    void AttachStore(KeyValueStore& store, std::string_view systemLocale = {});

    const std::vector<Language>& Languages() const { return _languages; }
    bool IsEnabled(std::string_view code) const { return IndexOf(code) >= 0; }
    // Empty, and index -1, before anything is loaded.
    const std::string& CurrentLanguage() const;
    int CurrentLanguageIndex() const { return _current; }

    // False (and a warning) for a language that is not enabled; the current one stays.
    bool SetLanguage(std::string_view code);
    bool SetLanguageAt(std::size_t index);

    // The text of `term` in the current language, else in English, else `term` itself.
    std::string Get(std::string_view term) const;
    bool HasTerm(std::string_view term) const;

    template <class... Args>
    std::string Format(std::string_view term, const Args&... args) const {
        return FormatText(Get(term), args...);
    }

    // The enabled language that a system locale names, matching the whole tag first
    // ("pt_BR" → "pt-BR") and then its language part ("de_AT" → "de"); empty when none.
    std::string LanguageForLocale(std::string_view locale) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    int IndexOf(std::string_view code) const;
    void SwitchTo(int index, bool store);
    const std::string* Find(int language, std::string_view term) const;

    std::vector<Language> _languages;
    std::vector<Table> _tables;
    int _current = -1;
    int _fallback = -1;
    KeyValueStore* _store = nullptr;
    // Lookups are const for callers; remembering what was reported is not part of the state.
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

} // namespace hm
