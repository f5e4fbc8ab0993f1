// The record writer: walks a record's Describe and appends the saved text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/clock.h"
#include "platform/json/detail/traits.h"

namespace hm::json::detail {

// Turns a value into compact JSON by appending to a string the caller owns. Writer::Value picks
// its branch from the static type at compile time: scalars go to the Append functions, while
// enumerations, vectors, optionals, shared pointers and records recurse into Value. A record's own
// Describe calls the Writer back with a name and a member, and that call writes the comma, the key
// and the value. What the calls share is the output string and a flag for whether the current
// object still awaits its first member.
void AppendBool(std::string& out, bool value);
void AppendInt64(std::string& out, std::int64_t value);
void AppendUint64(std::string& out, std::uint64_t value);
void AppendFloat(std::string& out, float value);
// The plain search AppendFloat must agree with: increasing precision until the text reads back.
void AppendFloatBySearch(std::string& out, float value);
void AppendDouble(std::string& out, double value);
void AppendString(std::string& out, std::string_view value);
void AppendDateTime(std::string& out, const DateTime& value);

class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    // The member visitor. Describe hands out non-const members, but nothing here writes to them,
    // which is what makes writing a const record through its one Describe sound.
    template <class M>
    void operator()(const char* name, const M& member) {
        if (!_isFirstMember)
            _out += ',';
        _isFirstMember = false;
        AppendString(_out, name);
        _out += ':';
        Value(member);
    }

    template <class T>
    void Value(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            AppendBool(_out, value);
        } else if constexpr (std::is_enum_v<T>) {
            // Goes through Value again, so an enumeration over a character type ends at the
            // static_assert, as IS_INTEGER excludes those types.
            Value(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (IS_INTEGER<T>) {
            if constexpr (std::is_signed_v<T>)
                AppendInt64(_out, static_cast<std::int64_t>(value));
            else
                AppendUint64(_out, static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            AppendFloat(_out, value);
        } else if constexpr (std::is_same_v<T, double>) {
            AppendDouble(_out, value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            AppendString(_out, std::string_view(value));
        } else if constexpr (std::is_same_v<T, DateTime>) {
            AppendDateTime(_out, value);
        } else if constexpr (IS_OPTIONAL<T> || IS_SHARED<T>) {
            if (value)
                Value(*value);
            else
                _out += "null";
        } else if constexpr (IS_VECTOR<T>) {
            _out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first)
                    _out += ',';
                first = false;
                // The cast turns a std::vector<bool> element that arrives as a proxy into a plain
                // bool, so the bool branch matches.
                Value(static_cast<const typename T::value_type&>(element));
            }
            _out += ']';
        } else if constexpr (Record<T>) {
            // Each object counts its own commas. In {"A":{"B":1},"C":2} the inner record sets the
            // flag to true for B, and restoring the outer false afterwards gives C its comma, even
            // if the inner record had no members.
            const bool outerIsFirst = _isFirstMember;
            _isFirstMember = true;
            _out += '{';
            const_cast<T&>(value).Describe(*this);
            _out += '}';
            _isFirstMember = outerIsFirst;
        } else {
            static_assert(ALWAYS_FALSE<T>, "hm::json cannot write this member type");
        }
    }

private:
    std::string& _out;
    bool _isFirstMember = true;
};

} // namespace hm::json::detail
