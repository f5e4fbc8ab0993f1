// BinaryReader: reads little-endian values from a byte span, checking every read against what
// remains; a failed read leaves a message with the offset instead of throwing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace hm {

struct BinaryError {
    std::size_t Offset = 0; // where the read that failed started
    std::string Message;    // "at byte 12: expected the run count (a short, 2 bytes), 1 left"
};

// The first failure sticks: later reads fail at once and keep the first message, so a caller
// may read a whole record and check once. `what` names the field for the message; it is only
// turned into text when a read fails, so the fast path costs nothing.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool ReadByte(std::uint8_t& out, const char* what) {
        if (!Need(1, what, "a byte"))
            return false;
        out = _bytes[_offset++];
        return true;
    }
    bool ReadShort(std::int16_t& out, const char* what) {
        if (!Need(2, what, "a short"))
            return false;
        out = GetShort(_bytes.data() + _offset);
        _offset += 2;
        return true;
    }
    bool ReadInt(std::int32_t& out, const char* what) {
        std::uint32_t bits = 0;
        if (!ReadUint32(bits, what, "an int"))
            return false;
        out = static_cast<std::int32_t>(bits);
        return true;
    }
    bool ReadFloat(float& out, const char* what) {
        std::uint32_t bits = 0;
        if (!ReadUint32(bits, what, "a float"))
            return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool ReadVector(Vec3& out, const char* what) {
        if (!Need(12, what, "a vector"))
            return false;
        ReadFloat(out.x, what);
        ReadFloat(out.y, what);
        ReadFloat(out.z, what);
        return true;
    }
    // `count` bytes to parse in place with the Get helpers, or null (and the failure recorded)
    // when fewer remain.
    const std::uint8_t* Take(std::size_t count, const char* what) {
        if (!Need(count, what, "a block"))
            return nullptr;
        const std::uint8_t* at = _bytes.data() + _offset;
        _offset += count;
        return at;
    }
    static std::int16_t GetShort(const std::uint8_t* p) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    }
    static std::uint32_t GetUint32(const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    static float GetFloat(const std::uint8_t* p) {
        const std::uint32_t bits = GetUint32(p);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A 7-bit-group length, then that many bytes; the length is checked against what remains
    // before anything is allocated.
    bool ReadString(std::string& out, const char* what);
    bool ReadLength(std::uint32_t& out, const char* what);
    bool ReadBytes(std::size_t count, std::vector<std::uint8_t>& out, const char* what);

    // A short count of entries that each take at least `minEntryBytes`: negative counts and
    // counts that cannot fit in the bytes left fail, so no caller reserves for a lie.
    bool ReadShortCount(int& out, std::size_t minEntryBytes, const char* what);
    // The same for an int count.
    bool ReadIntCount(int& out, std::size_t minEntryBytes, const char* what);

    // Records a failure found by the caller (an index out of range, a bad version), at the
    // offset where the offending value started.
    bool Fail(std::size_t offset, std::string message);

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    bool IsAtEnd() const { return _offset == _bytes.size(); }
    bool HasFailed() const { return _failed; }
    const BinaryError& Error() const { return _error; }

private:
    bool Need(std::size_t count, const char* what, const char* shape) {
        if (!_failed && Remaining() >= count)
            return true;
        return FailShort(count, what, shape);
    }
    bool ReadUint32(std::uint32_t& out, const char* what, const char* shape) {
        if (!Need(4, what, shape))
            return false;
        out = GetUint32(_bytes.data() + _offset);
        _offset += 4;
        return true;
    }
    bool FailShort(std::size_t count, const char* what, const char* shape);
    bool CheckCount(long long count, std::size_t at, std::size_t minEntryBytes, const char* what);

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    bool _failed = false;
    BinaryError _error;
};

} // namespace hm
