// The one-file store: its text form, reading with a damaged file moved aside, and writing
// through a temporary file so a write cut short leaves the previous file whole.
#include "platform/store/file_key_value_store.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/storage_writes.h"

namespace hm {

namespace {

// Keeps the whole store in a map in memory and mirrors it to one file. Opening decodes the file
// into the map or, when it does not read whole, tries to move it aside and starts empty; from then
// on the getters answer from the map alone. A set, or a delete that finds its key, changes the map
// first and then has the full table encoded and swapped in for the old file. An empty path means
// nothing is written.
constexpr std::string_view HEADER = "hollowmere-store 1\n";
constexpr std::string_view FOOTER = "end\n";

std::string FloatText(float value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Takes a decimal number and the `end` character behind it off the front of `text`: "4 2\n" read
// up to a space gives 4 and leaves "2\n". Missing digits, a sign, a stray character or a number
// too large for size_t fails and leaves `text` as it was.
bool ReadNumber(std::string_view& text, char end, std::size_t& value) {
    const auto at = text.find(end);
    if (at == std::string_view::npos || at == 0)
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + at, value);
    if (ec != std::errc() || ptr != text.data() + at)
        return false;
    text.remove_prefix(at + 1);
    return true;
}

bool ParseValue(char type, std::string_view body, FileKeyValueStore::Value& value) {
    switch (type) {
    case 's':
        value = std::string(body);
        return true;
    case 'i': {
        int n = 0;
        const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), n);
        if (ec != std::errc() || ptr != body.data() + body.size())
            return false;
        value = n;
        return true;
    }
    case 'f': {
        // strtof, not from_chars: the web toolchain's library has no floating from_chars.
        const std::string copy(body);
        char* end = nullptr;
        errno = 0;
        const float f = std::strtof(copy.c_str(), &end);
        // strtof stops at the first character it cannot use, so its end must be the end of the
        // copy; a zero byte inside the body fails here too.
        if (copy.empty() || end != copy.c_str() + copy.size())
            return false;
        value = f;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::string FileKeyValueStore::Encode(const Table& table) {
    std::string text(HEADER);
    for (const auto& [key, value] : table) {
        char type = 's';
        std::string body;
        if (const auto* s = std::get_if<std::string>(&value)) {
            body = *s;
        } else if (const auto* i = std::get_if<int>(&value)) {
            type = 'i';
            body = std::to_string(*i);
        } else {
            type = 'f';
            body = FloatText(std::get<float>(value));
        }
        // Lengths first, so keys and values may hold any byte, new lines included.
        text += type;
        // An int 12 under "gold" becomes "i 4 2\n", then "gold12\n".
        text += ' ' + std::to_string(key.size()) + ' ' + std::to_string(body.size()) + '\n';
        text += key;
        text += body;
        text += '\n';
    }
    text += FOOTER;
    return text;
}

// Consumes records from the front until exactly the footer is left, so a text cut short fails, and
// so does one with extra bytes after the footer. After a failure `table` may still hold the
// records read so far.
bool FileKeyValueStore::Decode(std::string_view text, Table& table) {
    table.clear();
    if (text.substr(0, HEADER.size()) != HEADER)
        return false;
    text.remove_prefix(HEADER.size());
    while (text != FOOTER) {
        if (text.size() < 2 || text[1] != ' ')
            return false;
        const char type = text[0];
        text.remove_prefix(2);
        std::size_t keySize = 0, bodySize = 0;
        if (!ReadNumber(text, ' ', keySize) || !ReadNumber(text, '\n', bodySize))
            return false;
        // The lengths come from the file, so each is checked before they are added; a huge pair
        // could otherwise wrap round to a small sum. The sum must stay below the remaining size to
        // leave room for the closing new line: in "gold12\n" with lengths 4 and 2, that is index
        // 6.
        if (keySize > text.size() || bodySize > text.size() - keySize ||
            keySize + bodySize >= text.size() || text[keySize + bodySize] != '\n')
            return false;
        Value value;
        if (!ParseValue(type, text.substr(keySize, bodySize), value))
            return false;
        // A key that occurs twice keeps its later value.
        table.insert_or_assign(std::string(text.substr(0, keySize)), std::move(value));
        text.remove_prefix(keySize + bodySize + 1);
    }
    return true;
}

std::unique_ptr<FileKeyValueStore> FileKeyValueStore::Open(const std::filesystem::path& file,
                                                           std::string* error) {
    std::unique_ptr<FileKeyValueStore> store(new FileKeyValueStore(file));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!std::filesystem::exists(file, ec))
        return store;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in && Decode(text.str(), store->_table))
        return store;
    // Drops whatever Decode read before it failed. A file that cannot be opened for reading takes
    // this path too.
    store->_table.clear();
    std::filesystem::path aside = file;
    aside += ".damaged";
    // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on, because a rename onto an
    // existing name would replace an earlier damaged copy.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        const std::string message = "the store '" + file.string() +
                                    "' is damaged and cannot be moved aside (" + ec.message() +
                                    "); progress is kept for this session only";
        Log::Error(message);
        if (error != nullptr)
            *error = message;
        // With no path Write does nothing, so the damaged file still in place is not overwritten.
        store->_path.clear();
        return store;
    }
    store->_movedAside = aside;
    Log::Warning("the store '" + file.string() + "' was damaged; it was moved to '" +
                 aside.string() + "' and a new one started");
    return store;
}

void FileKeyValueStore::Write() {
    if (_path.empty())
        return;
    // The temporary file sits in the same folder, so the rename does not have to cross file
    // systems.
    std::filesystem::path temporary = _path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Encode(_table);
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the check below. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            const int reason = errno;
            Log::Error("cannot write the store '" + temporary.string() +
                       "': " + std::strerror(reason) + "; the last change is not kept");
            return;
        }
    }
    std::error_code ec;
    // If this or the write above fails, the map still holds the change, and the next write that
    // succeeds carries it along.
    std::filesystem::rename(temporary, _path, ec);
    if (ec) {
        Log::Error("cannot replace the store '" + _path.string() + "': " + ec.message() +
                   "; the last change is not kept");
        return;
    }
    MarkStorageWritten();
}

std::vector<std::string> FileKeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys that share a prefix are neighbours in the sorted map, so the walk starts at the first
    // possible one and ends at the first mismatch. An empty prefix lists every key.
    for (auto it = _table.lower_bound(prefix); it != _table.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        keys.push_back(it->first);
    }
    return keys;
}

bool FileKeyValueStore::HasKey(std::string_view key) const {
    return _table.find(key) != _table.end();
}

std::string FileKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = _table.find(key);
    if (it == _table.end())
        return std::string(fallback);
    const auto* s = std::get_if<std::string>(&it->second);
    return s != nullptr ? *s : std::string(fallback);
}

int FileKeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto it = _table.find(key);
    if (it == _table.end())
        return fallback;
    const auto* i = std::get_if<int>(&it->second);
    return i != nullptr ? *i : fallback;
}

float FileKeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = _table.find(key);
    if (it == _table.end())
        return fallback;
    const auto* f = std::get_if<float>(&it->second);
    return f != nullptr ? *f : fallback;
}

void FileKeyValueStore::SetString(std::string_view key, std::string_view value) {
    _table.insert_or_assign(std::string(key), std::string(value));
    Write();
}

void FileKeyValueStore::SetInt(std::string_view key, int value) {
    _table.insert_or_assign(std::string(key), value);
    Write();
}

void FileKeyValueStore::SetFloat(std::string_view key, float value) {
    _table.insert_or_assign(std::string(key), value);
    Write();
}

void FileKeyValueStore::DeleteKey(std::string_view key) {
    const auto it = _table.find(key);
    if (it == _table.end())
        return;
    _table.erase(it);
    Write();
}

// Leaves a file with just the header and footer, which opens again as an empty store.
void FileKeyValueStore::DeleteAll() {
    _table.clear();
    Write();
}

} // namespace hm
