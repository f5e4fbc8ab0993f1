// Loading of the term tables and term lookup with its fallbacks.
#include "platform/loc/localization.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/text.h"

namespace hm {

namespace {

using Json = nlohmann::json;

// Where a data file came from, for messages: the file when it exists, else its resource path.
std::string WhereIs(const Resources& resources, std::string_view path) {
    if (const auto file = resources.Resolve(path))
        return file->string();
    return std::string(path);
}

std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("] ");
        if (close != std::string_view::npos)
            text.remove_prefix(close + 2);
    }
    return std::string(text);
}

// Parses a data file; a repeated member of the top object is an error, since one of the two
// texts would otherwise be dropped without a word.
Json ParseDataFile(const Resources& resources, std::string_view path) {
    const std::optional<std::string> text = resources.ReadText(path);
    if (!text)
        throw DataError(std::string(path), "the file is missing from every data root");
    std::string duplicate;
    std::set<std::string, std::less<>> seen;
    // Keys of the top object are reported at depth 1, so names that recur in nested objects, such
    // as "Code" in each language entry, are not counted. Only the first repeated key is
    // remembered.
    const auto onEvent = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1 && duplicate.empty() &&
            parsed.is_string() && !seen.insert(parsed.get<std::string>()).second)
            duplicate = parsed.get<std::string>();
        // Returning false would drop the value from the result; the callback only watches.
        return true;
    };
    Json json;
    try {
        json = Json::parse(*text, onEvent);
    } catch (const Json::exception& error) {
        throw DataError(WhereIs(resources, path), WithoutExceptionTag(error.what()));
    }
    // Checked after the parse, because the parsed object holds one value per key and no longer
    // shows the repetition.
    if (!duplicate.empty())
        throw DataError(WhereIs(resources, path), "\"" + duplicate + "\" is given twice");
    return json;
}

// The code becomes part of a file path in ReadTable, so dots and slashes are refused and the
// length is held to 1 to 16 characters.
bool IsValidCode(const std::string& code) {
    if (code.empty() || code.size() > 16)
        return false;
    for (const char c : code) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // have for bytes above 0x7F.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    }
    return true;
}

// `index` is the entry's position counted from 0 and serves only the messages. An optional member
// may be absent, which gives an empty text, but if present it must still be a string; null is
// refused too.
std::string TextMember(const Json& object, const char* name, bool required,
                       const std::string& where, std::size_t index) {
    const auto it = object.find(name);
    if (it == object.end()) {
        if (!required)
            return {};
        throw DataError(where, "language " + std::to_string(index) + " has no \"" + name + "\"");
    }
    if (!it->is_string())
        throw DataError(where,
                        "language " + std::to_string(index) + ": \"" + name + "\" is not a text");
    return it->get<std::string>();
}

std::vector<Language> ReadLanguages(const Resources& resources) {
    const Json json = ParseDataFile(resources, Localization::LANGUAGES_FILE);
    const std::string where = WhereIs(resources, Localization::LANGUAGES_FILE);
    if (!json.is_object() || !json.contains("Languages") || !json.at("Languages").is_array())
        throw DataError(where, "expected an object with a \"Languages\" list");
    const Json& list = json.at("Languages");
    // Load falls back to entry 0 without checking, so a list that passes here must have at least
    // one entry.
    if (list.empty())
        throw DataError(where, "no language is enabled");
    std::vector<Language> languages;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.is_object())
            throw DataError(where, "language " + std::to_string(i) + " is not an object");
        Language language{TextMember(entry, "Code", true, where, i),
                          TextMember(entry, "Name", true, where, i),
                          TextMember(entry, "Icon", false, where, i)};
        if (!IsValidCode(language.Code))
            throw DataError(where, "language " + std::to_string(i) + ": the code \"" +
                                       language.Code + "\" is not letters, digits, '-' or '_'");
        // The list's own file sits beside the tables, so no table may take its name.
        if (language.Code == "languages")
            throw DataError(where, "\"languages\" cannot be a language code");
        if (language.Name.empty())
            throw DataError(where, "language \"" + language.Code + "\" has an empty name");
        // IndexOf stops at the first match, so a second entry with the same code could not be
        // reached by its code.
        for (const Language& earlier : languages) {
            if (earlier.Code == language.Code)
                throw DataError(where, "language \"" + language.Code + "\" is listed twice");
        }
        languages.push_back(std::move(language));
    }
    return languages;
}

std::map<std::string, std::string, std::less<>> ReadTable(const Resources& resources,
                                                          const std::string& code) {
    const std::string path = std::string(Localization::FOLDER) + "/" + code + ".json";
    const Json json = ParseDataFile(resources, path);
    if (!json.is_object())
        throw DataError(WhereIs(resources, path), "expected an object of term texts");
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [term, text] : json.items()) {
        if (!text.is_string())
            throw DataError(WhereIs(resources, path), "the term \"" + term + "\" is not a text");
        // No term can collide here, since ParseDataFile has already refused repeated keys.
        table.emplace(term, text.get<std::string>());
    }
    return table;
}

} // namespace

// Everything that can throw a DataError is read into locals first; the members are replaced only
// once all tables are in. _tables[i] belongs to _languages[i], so the two are always replaced
// together.
void Localization::Load(const Resources& resources) {
    std::vector<Language> languages = ReadLanguages(resources);
    std::vector<Table> tables;
    tables.reserve(languages.size());
    for (const Language& language : languages)
        tables.push_back(ReadTable(resources, language.Code));

    // A copy is needed: CurrentLanguage returns a reference into _languages, which the next line
    // replaces.
    const std::string previous = CurrentLanguage();
    _languages = std::move(languages);
    _tables = std::move(tables);
    // This is -1 when English is not enabled, and Find then reports no text for the fallback.
    _fallback = IndexOf(FALLBACK_LANGUAGE);
    _current = -1;

    // The language is found again by code because its position may have changed. On the first load
    // `previous` is empty and matches nothing, as no valid code is empty, so the stored choice is
    // tried next and then entry 0.
    int next = IndexOf(previous);
    if (next < 0 && _store != nullptr)
        next = IndexOf(_store->GetString(LANGUAGE_KEY));
    if (next < 0)
        next = 0;
    _current = next;
    // Codes are compared, not positions: a reload that only moves "de" from 1 to 2 raises nothing,
    // while the first load does raise.
    if (_languages[static_cast<std::size_t>(next)].Code != previous)
        OnLanguageChanged.Raise(_languages[static_cast<std::size_t>(next)].Code);
}

// Only the pointer is kept, so the store must outlive its use here. Before Load the list is empty
// and nothing is switched; Load then consults the store, but the locale is not remembered.
void Localization::AttachStore(KeyValueStore& store, std::string_view systemLocale) {
    _store = &store;
    int index = IndexOf(store.GetString(LANGUAGE_KEY));
    if (index < 0)
        index = IndexOf(LanguageForLocale(systemLocale));
    if (index >= 0)
        SwitchTo(index, false);
}

const std::string& Localization::CurrentLanguage() const {
    // Gives the returned reference something lasting to point at while no language is current.
    static const std::string NONE;
    return _current < 0 ? NONE : _languages[static_cast<std::size_t>(_current)].Code;
}

bool Localization::SetLanguage(std::string_view code) {
    const int index = IndexOf(code);
    if (index < 0) {
        Log::Warning("localization: language \"" + std::string(code) + "\" is not enabled");
        return false;
    }
    SwitchTo(index, true);
    return true;
}

bool Localization::SetLanguageAt(std::size_t index) {
    if (index >= _languages.size()) {
        Log::Warning("localization: there is no language number " + std::to_string(index));
        return false;
    }
    SwitchTo(static_cast<int>(index), true);
    return true;
}

void Localization::SwitchTo(int index, bool store) {
    const std::string& code = _languages[static_cast<std::size_t>(index)].Code;
    // Storing comes before the early return below, so picking the language that the system locale
    // already selected still records it as the player's choice.
    if (store && _store != nullptr && _store->GetString(LANGUAGE_KEY) != code)
        _store->SetString(LANGUAGE_KEY, code);
    if (index == _current)
        return;
    // Set before the event, so handlers that call Get or CurrentLanguage see the new language.
    _current = index;
    OnLanguageChanged.Raise(code);
}

std::string Localization::Get(std::string_view term) const {
    if (term.empty())
        return {};
    // A term whose text is empty counts as found and does not fall back.
    if (const std::string* text = Find(_current, term))
        return *text;
    if (const std::string* text = Find(_fallback, term))
        return *text;
    if (_reportedMissing.insert(std::string(term)).second)
        Log::Warning("localization: no language has a text for the term \"" + std::string(term) +
                     "\"");
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) const {
    return Find(_current, term) != nullptr || Find(_fallback, term) != nullptr;
}

std::string Localization::LanguageForLocale(std::string_view locale) const {
    // "de_DE.UTF-8" is cut to "de_DE", then becomes "de-DE" below, with "de" as its primary part.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::string tag(locale);
    for (char& c : tag) {
        if (c == '_')
            c = '-';
    }
    const std::string_view primary = std::string_view(tag).substr(0, tag.find('-'));
    // The whole tag is tried against every language before the primary part, so "pt_BR" picks
    // "pt-BR" even when "pt" is listed earlier.
    for (const std::string_view wanted : {std::string_view(tag), primary}) {
        for (const Language& language : _languages) {
            if (EqualsIgnoringCase(language.Code, wanted))
                return language.Code;
        }
    }
    return {};
}

int Localization::IndexOf(std::string_view code) const {
    for (std::size_t i = 0; i < _languages.size(); ++i) {
        if (_languages[i].Code == code)
            return static_cast<int>(i);
    }
    return -1;
}

// A negative index means no language and finds nothing. The returned pointer leads into the table
// and holds only until Load replaces it.
const std::string* Localization::Find(int language, std::string_view term) const {
    if (language < 0)
        return nullptr;
    const Table& table = _tables[static_cast<std::size_t>(language)];
    const auto it = table.find(term);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace hm
