// The checked string, length and count reads of BinaryReader and its failure messages.
#include "platform/voxel/world_file/detail/binary_reader.h"

#include <limits>

namespace hm {

namespace {

// Decodes lengths, strings and counts from the span, testing each against the bytes left before
// any output is sized by it. Strings go through ReadLength, counts through CheckCount, and
// failures end in Fail, which stores the message. Outputs are assigned only on success, while the
// offset stays past whatever was already consumed.
std::string Bytes(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

std::string Left(std::size_t n) {
    if (n == 0)
        return "the data ends";
    return "only " + Bytes(n) + (n == 1 ? " remains" : " remain");
}

} // namespace

// Returns false in either case, so a caller can record the failure and leave in one return
// statement.
bool BinaryReader::Fail(std::size_t offset, std::string message) {
    if (_failed)
        return false;
    _failed = true;
    _error.Offset = offset;
    _error.Message = "at byte " + std::to_string(offset) + ": " + message;
    return false;
}

bool BinaryReader::FailShort(std::size_t count, const char* what, const char* shape) {
    return Fail(_offset, std::string("expected ") + what + " (" + shape + ", " + Bytes(count) +
                             ") but " + Left(Remaining()));
}

bool BinaryReader::ReadLength(std::uint32_t& out, const char* what) {
    const std::size_t start = _offset;
    std::uint32_t value = 0;
    // Five groups carry 35 bits; the top one may only use the 4 bits a 32-bit length needs.
    for (int group = 0; group < 5; ++group) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte, what))
            return false;
        // The fifth group is shifted by 28, which leaves room for bits 28 to 31 only; the mask
        // also catches a set continuation bit, so a sixth byte is never read.
        if (group == 4 && (byte & 0xF0) != 0)
            return Fail(start, std::string("the length of ") + what + " does not fit in 32 bits");
        // Low group first: 0xAC, 0x02 gives 44 + (2 << 7) = 300.
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            out = value;
            return true;
        }
    }
    return Fail(start, std::string("the length of ") + what + " does not fit in 32 bits");
}

bool BinaryReader::ReadString(std::string& out, const char* what) {
    const std::size_t start = _offset;
    std::uint32_t length = 0;
    if (!ReadLength(length, what))
        return false;
    // Compared with what remains after the prefix, but reported at `start`, where the prefix
    // begins.
    if (length > Remaining())
        return Fail(start,
                    std::string(what) + " declares " + Bytes(length) + " but " + Left(Remaining()));
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
    _offset += length;
    return true;
}

bool BinaryReader::ReadBytes(std::size_t count, std::vector<std::uint8_t>& out, const char* what) {
    if (!Need(count, what, "raw bytes"))
        return false;
    out.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_offset),
               _bytes.begin() + static_cast<std::ptrdiff_t>(_offset + count));
    _offset += count;
    return true;
}

// Runs after the count itself has been read, so Remaining() covers just the entries and what
// follows them; `at` points back to the count for the message.
bool BinaryReader::CheckCount(long long count, std::size_t at, std::size_t minEntryBytes,
                              const char* what) {
    if (count < 0)
        return Fail(at, std::string(what) + " is " + std::to_string(count) +
                            ", and a count cannot be negative");
    // With 10 bytes left and 4 per entry, `most` is 2 and a count of 3 fails. A zero entry size
    // sets no upper bound and avoids a division by zero.
    const std::size_t most =
        minEntryBytes == 0 ? std::numeric_limits<std::size_t>::max() : Remaining() / minEntryBytes;
    if (static_cast<unsigned long long>(count) > most)
        return Fail(at, std::string(what) + " is " + std::to_string(count) + " but " +
                            Left(Remaining()) + ", room for at most " + std::to_string(most) +
                            " (" + Bytes(minEntryBytes) + " each)");
    return true;
}

bool BinaryReader::ReadShortCount(int& out, std::size_t minEntryBytes, const char* what) {
    const std::size_t at = _offset;
    std::int16_t count = 0;
    if (!ReadShort(count, what) || !CheckCount(count, at, minEntryBytes, what))
        return false;
    out = count;
    return true;
}

bool BinaryReader::ReadIntCount(int& out, std::size_t minEntryBytes, const char* what) {
    const std::size_t at = _offset;
    std::int32_t count = 0;
    if (!ReadInt(count, what) || !CheckCount(count, at, minEntryBytes, what))
        return false;
    out = count;
    return true;
}

} // namespace hm
