// The string and length encodings of BinaryWriter.
#include "platform/voxel/world_file/detail/binary_writer.h"

namespace hm {

// Puts a text's length in seven-bit groups ahead of its bytes: 300 goes out as 0xAC, 0x02, and
// zero still takes one byte, written after the loop.
void BinaryWriter::WriteLength(std::uint32_t length) {
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
}

void BinaryWriter::WriteString(std::string_view text) {
    WriteLength(static_cast<std::uint32_t>(text.size()));
    WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace hm
