// Raw DEFLATE (no zlib or gzip wrapper), as the world file's custom data block stores it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hm {

// Largest inflated size accepted for one block, so a tiny hostile block cannot claim all
// memory; far above anything a listener saves.
constexpr std::size_t RAW_INFLATE_LIMIT = 64u * 1024u * 1024u;

// Fills `out`; false (with `error` set) only when the compressor itself fails.
bool RawDeflate(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                std::string& error);
// False with a reason when the bytes are not one complete raw DEFLATE stream, carry bytes
// after its end, or inflate beyond `limit`.
bool RawInflate(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& out,
                std::string& error, std::size_t limit = RAW_INFLATE_LIMIT);

} // namespace hm
