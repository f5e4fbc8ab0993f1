// Raw DEFLATE through zlib with negative window bits (no header, no checksum).
#include "platform/voxel/world_file/detail/raw_deflate.h"

#include <algorithm>

#include <zlib.h>

namespace hm {

namespace {

// Packs and unpacks one whole block in memory through a zlib stream. Compression sizes the output
// for the worst case and finishes in one call; decompression does not know the final size, so it
// grows the buffer round by round up to the limit. Both empty the output first and again on
// failure, and end a started stream on every way out.
constexpr int RAW_WINDOW_BITS = -15;
constexpr int MEMORY_LEVEL = 8;
constexpr std::size_t STEP = 16 * 1024;

} // namespace

bool RawDeflate(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                std::string& error) {
    out.clear();
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        error = "the compressor could not start";
        return false;
    }
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room to end the
    // stream; any status but Z_STREAM_END counts as failure.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "the compressor failed";
        out.clear();
        return false;
    }
    out.resize(written);
    return true;
}

bool RawInflate(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& out,
                std::string& error, std::size_t limit) {
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, RAW_WINDOW_BITS) != Z_OK) {
        error = "the decompressor could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (out.size() >= limit) {
            error = "the block inflates to more than " + std::to_string(limit) + " bytes";
            inflateEnd(&stream);
            out.clear();
            return false;
        }
        const std::size_t at = out.size();
        // Grows by the current size plus STEP, capped by the limit: 16384, then 49152, then 114688
        // bytes in total when each round fills up.
        const std::size_t step = std::min(STEP + at, limit - at);
        out.resize(at + step);
        // The resize may have moved the buffer, so the output pointer is set anew each round.
        stream.next_out = out.data() + at;
        stream.avail_out = static_cast<uInt>(step);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(at + (step - stream.avail_out));
        // No progress with no input left means the stream is cut short, and another round could
        // not help.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            error = "the compressed block ends before its last DEFLATE block";
            inflateEnd(&stream);
            out.clear();
            return false;
        }
        if (status == Z_BUF_ERROR)
            status = Z_OK; // output space ran out; grow and go on
    }
    // Noted before the stream is ended but reported after the status test, so corrupt data is not
    // described as trailing bytes.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = status == Z_DATA_ERROR ? "the compressed block is not valid DEFLATE data"
                                       : "the decompressor failed";
        out.clear();
        return false;
    }
    if (trailing) {
        error = "the compressed block has bytes after the end of its DEFLATE data";
        out.clear();
        return false;
    }
    return true;
}

} // namespace hm
