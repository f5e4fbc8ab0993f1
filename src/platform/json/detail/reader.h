// The record reader: fills a record through its Describe from a parsed document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/clock.h"
#include "platform/json/detail/traits.h"

namespace hm::json::detail {

// Where a read went wrong. The path is built while unwinding, so a read that succeeds pays
// nothing for it.
struct ReadError {
    // Grows from the inside out: when an element of a list fails, its index is put in front first,
    // then the name of the member that holds the list, and so on up to the outermost record.
    std::string path;
    std::string message;

    void PrependMember(std::string_view name);
    void PrependIndex(std::size_t index);
    std::string Describe() const;
};

// A read-only view of one value inside a Document; valid while the Document lives.
class Node {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Float, String, Array, Object };

    // The pointer is untyped, which keeps the parser's own types out of this header. Reader passes
    // null only as a placeholder for Find to fill.
    explicit Node(const void* value) : _value(value) {}

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    std::size_t Size() const;
    Node At(std::size_t index) const;
    // False when this is not an object or has no such member.
    bool Find(const char* name, Node& member) const;

    const void* Raw() const { return _value; }

private:
    const void* _value;
};

// Owns the parsed tree. Parsing never throws: malformed text becomes a message.
class Document {
public:
    // Deeper nesting than any record has is refused before it can cost memory or stack.
    static constexpr int MAX_DEPTH = 64;

    Document();
    // Defined out of line because unique_ptr needs the complete Tree to delete it, and here Tree
    // is only declared.
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool Parse(std::string_view text, std::string& error);
    Node Root() const;

private:
    struct Tree;
    std::unique_ptr<Tree> _tree;
};

bool ReadBool(Node node, bool& out, ReadError& error);
// ReadValue casts the result to the member's narrower type without another check, so an accepted
// value must lie between min and max.
bool ReadSigned(Node node, std::int64_t min, std::int64_t max, std::int64_t& out, ReadError& error);
bool ReadUnsigned(Node node, std::uint64_t max, std::uint64_t& out, ReadError& error);
bool ReadFloat(Node node, float& out, ReadError& error);
bool ReadDouble(Node node, double& out, ReadError& error);
bool ReadString(Node node, std::string& out, ReadError& error);
bool ReadDateTime(Node node, DateTime& out, ReadError& error);
bool ExpectKind(Node node, Node::Kind kind, ReadError& error);

// Declared ahead because the two call each other: Reader reads its members through ReadValue, and
// ReadValue builds a Reader for a nested record.
template <class T>
bool ReadValue(Node node, T& out, ReadError& error);

// The visitor handed to a record's Describe, which calls it with a name and a member. It holds a
// reference to the caller's error, so nested readers all add to the same path.
class Reader {
public:
    Reader(Node object, ReadError& error) : _object(object), _error(error) {}

    template <class M>
    void operator()(const char* name, M& member) {
        // Describe is not told of a failure and goes on to the remaining members; skipping them
        // keeps the first error and its path unchanged.
        if (_failed)
            return;
        Node value(nullptr);
        if (!_object.Find(name, value))
            return; // a missing member keeps the value it has
        if (!ReadValue(value, member, _error)) {
            _error.PrependMember(name);
            _failed = true;
        }
    }

    bool IsFailed() const { return _failed; }

private:
    Node _object;
    ReadError& _error;
    bool _failed = false;
};

// The member's type picks one branch at compile time, and wrappers recurse: a vector of optional
// integers passes through three branches. Integers, enums, optionals, shared pointers and vectors
// are assigned only once the read has succeeded. A record is filled in place, so a failure can
// leave it partly updated.
template <class T>
bool ReadValue(Node node, T& out, ReadError& error) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(node, out, error);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(node, raw, error))
            return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IS_INTEGER<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t value = 0;
            // The limits of T travel with the call, -128 and 127 for an 8-bit member, and within
            // them the cast below loses nothing.
            if (!ReadSigned(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                            value, error))
                return false;
            out = static_cast<T>(value);
        } else {
            std::uint64_t value = 0;
            if (!ReadUnsigned(node, std::numeric_limits<T>::max(), value, error))
                return false;
            out = static_cast<T>(value);
        }
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(node, out, error);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(node, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(node, out, error);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return ReadDateTime(node, out, error);
    } else if constexpr (IS_OPTIONAL<T>) {
        // An explicit null empties the member, whereas a name missing from the object never gets
        // here and leaves the old value.
        if (node.IsNull()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadValue(node, value, error))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (IS_SHARED<T>) {
        if (node.IsNull()) {
            out.reset();
            return true;
        }
        // A new object is filled rather than the one already pointed to, so other holders of the
        // old pointer see no change.
        auto value = std::make_shared<typename T::element_type>();
        if (!ReadValue(node, *value, error))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (IS_VECTOR<T>) {
        if (!ExpectKind(node, Node::Kind::Array, error))
            return false;
        const std::size_t count = node.Size();
        T values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            typename T::value_type value{};
            if (!ReadValue(node.At(i), value, error)) {
                // Only the index is added here; the Reader that called for this list adds the
                // member's name in front as the failure passes up.
                error.PrependIndex(i);
                return false;
            }
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    } else if constexpr (Record<T>) {
        if (!ExpectKind(node, Node::Kind::Object, error))
            return false;
        Reader reader(node, error);
        out.Describe(reader);
        return !reader.IsFailed();
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for an
        // unsupported type, not whenever the header is included.
        static_assert(ALWAYS_FALSE<T>, "hm::json cannot read this member type");
    }
}

} // namespace hm::json::detail
