// Parsing saved text without exceptions, and reading its scalars with clear messages.
#include "platform/json/detail/reader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/detail/number_text.h"
#include "platform/json/detail/writer.h"

namespace hm::json::detail {

using Json = nlohmann::json;

// The parsed tree. Nodes are bare pointers into it, so they are usable only while the Document
// lives and is not parsed again.
struct Document::Tree {
    Json root;
};

namespace {

// Node carries an untyped pointer; the cast is valid because Root, At and Find wrap addresses of
// Json values.
const Json& AsJson(Node node) {
    return *static_cast<const Json*>(node.Raw());
}

// Builds the tree from parse events, so a syntax error or runaway nesting ends the parse with
// a message instead of an exception.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit TreeBuilder(Json& root) : _root(root) {}

    bool null() override { return Place(Json(nullptr)); }
    bool boolean(bool value) override { return Place(Json(value)); }
    bool number_integer(number_integer_t value) override { return Place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Place(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return Place(Json(value));
    }
    bool string(string_t& value) override { return Place(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Place(Json(std::move(value))); }
    bool start_object(std::size_t /*count*/) override { return Open(Json::value_t::object); }
    bool key(string_t& name) override {
        // A repeated key yields the slot it already has, so the last value wins: {"a":1,"a":2}
        // leaves a at 2.
        _member = &(*_open.back())[name];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*count*/) override { return Open(Json::value_t::array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const Json::exception& problem) override {
        _error = problem.what();
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    // Puts a finished value or a new empty container where it belongs: the root when nothing is
    // open, the end of an open array, or the slot chosen by the latest key. The returned address
    // is the value's place in the tree, which Open needs for its stack.
    Json* Add(Json&& value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *_member = std::move(value);
        // A nested object overwrites _member with its own keys. That does no harm, because the
        // parser reports a new key before the outer object's next value.
        return _member;
    }

    bool Place(Json&& value) {
        Add(std::move(value));
        return true;
    }

    bool Open(Json::value_t type) {
        // Only containers count: MAX_DEPTH of them may be open at once, and one more ends the
        // parse.
        if (_open.size() >= static_cast<std::size_t>(Document::MAX_DEPTH)) {
            _error = "malformed JSON: nested deeper than " + std::to_string(Document::MAX_DEPTH) +
                     " levels";
            // Returning false stops the parser without a parse_error event, so the message set
            // here is the one that remains.
            return false;
        }
        // Pointers stay valid: while a value is open nothing is added to its parent.
        _open.push_back(Add(Json(type)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    std::vector<Json*> _open;
    Json* _member = nullptr;
    std::string _error;
};

// Messages end up in logs: bytes that are not printable ASCII are shown as '?'.
std::string Printable(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            c = '?';
    }
    return text;
}

// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..." becomes
// "malformed JSON at line 1, column 9: syntax error ...".
std::string CleanParseMessage(const std::string& raw) {
    // The depth message from TreeBuilder is already in its final form.
    if (raw.rfind("malformed JSON", 0) == 0)
        return raw;
    std::string message = Printable(raw);
    if (const auto tagEnd = message.find("] ");
        message.rfind("[json.", 0) == 0 && tagEnd != std::string::npos)
        message.erase(0, tagEnd + 2);
    // Problems that are not syntax errors have other wording and get the prefix in front, such as
    // "malformed JSON: number overflow parsing '1e999'".
    constexpr std::string_view PREFIX = "parse error";
    if (message.rfind(PREFIX, 0) == 0)
        message.replace(0, PREFIX.size(), "malformed JSON");
    else
        message = "malformed JSON: " + message;
    return message;
}

const char* KindName(Node::Kind kind) {
    switch (kind) {
    case Node::Kind::Null:
        return "null";
    case Node::Kind::Boolean:
        return "a boolean";
    case Node::Kind::Integer:
        return "an integer";
    case Node::Kind::Float:
        return "a number with a fraction";
    case Node::Kind::String:
        return "a string";
    case Node::Kind::Array:
        return "an array";
    case Node::Kind::Object:
        return "an object";
    }
    return "an unknown value";
}

// Returns false in every case, so a reader can report and fail in one statement. The text names no
// member; the path is kept apart in ReadError.
bool Mismatch(Node node, const char* expected, ReadError& error) {
    error.message = std::string("expected ") + expected + ", found " + KindName(node.GetKind());
    return false;
}

// A short quotation of a bad text for a message.
std::string Quote(const std::string& text) {
    constexpr std::size_t MAX_QUOTED = 40;
    if (text.size() <= MAX_QUOTED)
        return '"' + Printable(text) + '"';
    // Cutting before Printable means a UTF-8 sequence split at byte 40 still comes out as '?' and
    // not as a broken character.
    return '"' + Printable(text.substr(0, MAX_QUOTED)) + "...\"";
}

std::string NumberText(double value) {
    std::string text;
    AppendDouble(text, value);
    return text;
}

// The bounds differ in type so that signed and unsigned readers can share this. A 300 read with
// max 255 gives "300 is outside the member's range 0..255".
bool OutOfRange(const std::string& value, std::int64_t min, std::uint64_t max, ReadError& error) {
    error.message = value + " is outside the member's range " + std::to_string(min) + ".." +
                    std::to_string(max);
    return false;
}

} // namespace

// The path grows from the inside out, each enclosing level adding its segment in front.
// "IsSkinPurchased" becomes "[1].IsSkinPurchased" and then "Skins[1].IsSkinPurchased"; a name
// directly before an index takes no dot.
void ReadError::PrependMember(std::string_view name) {
    if (path.empty() || path.front() == '[')
        path.insert(0, name);
    else
        path.insert(0, std::string(name) + '.');
}

void ReadError::PrependIndex(std::size_t index) {
    std::string segment = '[' + std::to_string(index) + ']';
    // A dot is needed only before a member name; index after index stays "[0][1]".
    if (!path.empty() && path.front() != '[')
        segment += '.';
    path.insert(0, segment);
}

std::string ReadError::Describe() const {
    return (path.empty() ? std::string("top level") : path) + ": " + message;
}

Node::Kind Node::GetKind() const {
    switch (AsJson(*this).type()) {
    case Json::value_t::boolean:
        return Kind::Boolean;
    // The library keeps signed and unsigned integers apart; callers see one kind. A number written
    // as 3.0 is still Float here, though the integer readers accept it.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return Kind::Integer;
    case Json::value_t::number_float:
        return Kind::Float;
    case Json::value_t::string:
        return Kind::String;
    case Json::value_t::array:
        return Kind::Array;
    case Json::value_t::object:
        return Kind::Object;
    default:
        return Kind::Null;
    }
}

std::size_t Node::Size() const {
    const Json& json = AsJson(*this);
    // The library reports size 1 for a scalar, which would make it look like a container with one
    // element.
    return json.is_array() || json.is_object() ? json.size() : 0;
}

Node Node::At(std::size_t index) const {
    // The const operator[] does no bounds check: the node must be an array and the index below
    // Size().
    return Node(&AsJson(*this)[index]);
}

// A node that is not an object and an object without the name give the same false, and `member` is
// left untouched.
bool Node::Find(const char* name, Node& member) const {
    const Json& json = AsJson(*this);
    if (!json.is_object())
        return false;
    const auto it = json.find(name);
    if (it == json.end())
        return false;
    member = Node(&*it);
    return true;
}

Document::Document() : _tree(std::make_unique<Tree>()) {}

// Defined here because destroying the owned Tree needs its complete type.
Document::~Document() = default;

bool Document::Parse(std::string_view text, std::string& error) {
    TreeBuilder builder(_tree->root);
    // The whole text must be one JSON value; anything but whitespace after it fails the parse.
    if (Json::sax_parse(text.begin(), text.end(), &builder))
        return true;
    error =
        CleanParseMessage(builder.Error().empty() ? "the text does not parse" : builder.Error());
    // Drops whatever was built before the failure, so Root() gives null and not half a tree.
    _tree->root = nullptr;
    return false;
}

Node Document::Root() const {
    return Node(&_tree->root);
}

bool ReadBool(Node node, bool& out, ReadError& error) {
    const Json& json = AsJson(node);
    // Nothing is converted: 0, 1 and "true" are all refused.
    if (!json.is_boolean())
        return Mismatch(node, "a boolean", error);
    out = json.get<bool>();
    return true;
}

// Accepts any number whose value is whole and within min..max, however it was written. `max` must
// not be negative, since it is cast to unsigned for comparison; `out` changes only on success.
bool ReadSigned(Node node, std::int64_t min, std::int64_t max, std::int64_t& out,
                ReadError& error) {
    const Json& json = AsJson(node);
    // Must come before the is_number_integer test, which is also true for unsigned values. The
    // parser stores integers without a minus sign as unsigned, so 5 lands here and -5 below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max))
            return OutOfRange(std::to_string(value), min, static_cast<std::uint64_t>(max), error);
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < min || value > max)
            return OutOfRange(std::to_string(value), min, static_cast<std::uint64_t>(max), error);
        out = value;
        return true;
    }
    // 3.0 and 1e3 pass as 3 and 1000, while 2.5 is a mismatch. Integers too large for 64 bits also
    // arrive here, as the parser falls back to double for them.
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value)
            return Mismatch(node, "an integer", error);
        // max + 1.0 is a power of two and exact even where max itself is not.
        if (value < static_cast<double>(min) || value >= static_cast<double>(max) + 1.0)
            return OutOfRange(NumberText(value), min, static_cast<std::uint64_t>(max), error);
        // The range check keeps this cast defined. For the largest int64 the limit is 2^63, which
        // >= rejects; for max 127 the limit is 128.0, so 127.0 still fits.
        out = static_cast<std::int64_t>(value);
        return true;
    }
    return Mismatch(node, "an integer", error);
}

bool ReadUnsigned(Node node, std::uint64_t max, std::uint64_t& out, ReadError& error) {
    const Json& json = AsJson(node);
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > max)
            return OutOfRange(std::to_string(value), 0, max, error);
        out = value;
        return true;
    }
    if (json.is_number_integer())
        return OutOfRange(std::to_string(json.get<std::int64_t>()), 0, max, error);
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value)
            return Mismatch(node, "an integer", error);
        if (value < 0.0 || value >= static_cast<double>(max) + 1.0)
            return OutOfRange(NumberText(value), 0, max, error);
        out = static_cast<std::uint64_t>(value);
        return true;
    }
    return Mismatch(node, "an integer", error);
}

namespace {
// The writer's form for values a JSON number cannot hold.
bool ReadNonFinite(const Json& json, double& out) {
    if (!json.is_string())
        return false;
    const auto& text = json.get_ref<const Json::string_t&>();
    // The match is exact and includes case; any other string returns false and leaves `out` alone.
    if (text == "NaN")
        out = std::nan("");
    else if (text == "Infinity")
        out = HUGE_VAL;
    else if (text == "-Infinity")
        out = -HUGE_VAL;
    else
        return false;
    return true;
}
} // namespace

bool ReadDouble(Node node, double& out, ReadError& error) {
    const Json& json = AsJson(node);
    if (json.is_number()) {
        // Integer values convert too, so 4 reads the same as 4.0; beyond 2^53 the result may be
        // rounded.
        out = json.get<double>();
        return true;
    }
    if (ReadNonFinite(json, out))
        return true;
    return Mismatch(node, "a number", error);
}

bool ReadFloat(Node node, float& out, ReadError& error) {
    double wide = 0.0;
    if (!ReadDouble(node, wide, error))
        return false;
    // A finite 1e39 is refused instead of turning into infinity, while a written "Infinity" or
    // "NaN" passes through.
    if (!FloatFromDouble(wide, out)) {
        error.message = NumberText(wide) + " is outside the range of a 32-bit float";
        return false;
    }
    return true;
}

bool ReadString(Node node, std::string& out, ReadError& error) {
    const Json& json = AsJson(node);
    if (!json.is_string())
        return Mismatch(node, "a string", error);
    out = json.get_ref<const Json::string_t&>();
    return true;
}

bool ReadDateTime(Node node, DateTime& out, ReadError& error) {
    const Json& json = AsJson(node);
    if (!json.is_string())
        return Mismatch(node, "an ISO 8601 date-time string", error);
    const auto& text = json.get_ref<const Json::string_t&>();
    // Bad text comes back as an empty optional, so `out` is assigned only from a complete
    // date-time.
    const std::optional<DateTime> parsed = DateTime::ParseIso8601(text);
    if (!parsed) {
        error.message = Quote(text) + " is not an ISO 8601 date-time";
        return false;
    }
    out = *parsed;
    return true;
}

// Compares kinds strictly, and on a mismatch KindName words both the expected and the found side
// of the message.
bool ExpectKind(Node node, Node::Kind kind, ReadError& error) {
    if (node.GetKind() == kind)
        return true;
    return Mismatch(node, KindName(kind), error);
}

} // namespace hm::json::detail
