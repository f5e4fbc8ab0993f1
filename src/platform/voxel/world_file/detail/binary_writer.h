// BinaryWriter: appends little-endian values and length-prefixed strings to a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/math.h"

namespace hm {

// The byte order is spelt out with shifts, so the output is the same on any host.
class BinaryWriter {
public:
    BinaryWriter() = default;
    explicit BinaryWriter(std::vector<std::uint8_t> buffer) : _bytes(std::move(buffer)) {}

    void WriteByte(std::uint8_t value) { _bytes.push_back(value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteShort(std::int16_t value) { PutShort(Grow(2), value); }
    void WriteInt(std::int32_t value) { PutUint32(Grow(4), static_cast<std::uint32_t>(value)); }
    void WriteFloat(float value) { PutFloat(Grow(4), value); }
    void WriteVector(const Vec3& value) {
        WriteFloat(value.x);
        WriteFloat(value.y);
        WriteFloat(value.z);
    }
    // The byte length as an unsigned 7-bit-group number (low group first, high bit set on
    // every byte but the last), then the bytes as they are.
    void WriteString(std::string_view text);
    void WriteLength(std::uint32_t length);
    void WriteBytes(std::span<const std::uint8_t> bytes) {
        if (!bytes.empty())
            std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
    }

    // Room for `count` bytes that the caller fills at once (with the Put helpers); the pointer
    // is valid until the next write.
    std::uint8_t* Extend(std::size_t count) { return Grow(count); }

    static void PutShort(std::uint8_t* out, std::int16_t value) {
        const auto bits = static_cast<std::uint16_t>(value);
        out[0] = static_cast<std::uint8_t>(bits);
        out[1] = static_cast<std::uint8_t>(bits >> 8);
    }
    static void PutUint32(std::uint8_t* out, std::uint32_t bits) {
        out[0] = static_cast<std::uint8_t>(bits);
        out[1] = static_cast<std::uint8_t>(bits >> 8);
        out[2] = static_cast<std::uint8_t>(bits >> 16);
        out[3] = static_cast<std::uint8_t>(bits >> 24);
    }
    static void PutFloat(std::uint8_t* out, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        PutUint32(out, bits);
    }

    std::size_t Size() const { return _bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::exchange(_bytes, {}); }
    void Clear() { _bytes.clear(); }
    void Reserve(std::size_t bytes) { _bytes.reserve(bytes); }

private:
    std::uint8_t* Grow(std::size_t count) {
        const std::size_t at = _bytes.size();
        _bytes.resize(at + count);
        return _bytes.data() + at;
    }

    std::vector<std::uint8_t> _bytes;
};

} // namespace hm
