// Raw DEFLATE in the browser build: the page's compression script does the work, since the web
// toolchain brings no zlib. Same answers and messages as the desktop code.
#include <cstdlib>

#include <emscripten.h>

#include "platform/voxel/world_file/detail/raw_deflate.h"

// Returns 0 with a malloc'd copy of the result, or why not: 1 not DEFLATE, 2 cut short,
// 3 bytes after the end, 4 over the limit, 5 the script is missing.
// The page-side code is JavaScript; the formatter would break its operators.
// clang-format off
EM_JS(int, hm_raw_deflate_js,
      (const std::uint8_t* data, int size, int inflate, double limit, std::uint8_t** out,
       int* outSize),
      {
          if (typeof pako === "undefined")
              return 5;
          var input = HEAPU8.slice(data, data + size);
          var result;
          try {
              if (inflate) {
                  var inflater = new pako.Inflate({raw : true});
                  // clang-format on
                  inflater.push(input, true);
                  if (inflater.err)
                      return 1;
                  if (!inflater.ended)
                      return 2;
                  if (inflater.strm.avail_in > 0)
                      return 3;
                  result = inflater.result;
              } else {
                  result = pako.deflateRaw(input);
              }
          } catch (e) {
              return 1;
          }
          if (result.length > limit)
              return 4;
          var ptr = _malloc(Math.max(result.length, 1));
          HEAPU8.set(result, ptr);
          HEAP32[out >> 2] = ptr;
          HEAP32[outSize >> 2] = result.length;
          return 0;
      });

namespace hm {

namespace {

int Run(std::span<const std::uint8_t> in, bool inflate, std::size_t limit,
        std::vector<std::uint8_t>& out) {
    out.clear();
    std::uint8_t* bytes = nullptr;
    int size = 0;
    const int status = hm_raw_deflate_js(in.data(), static_cast<int>(in.size()), inflate ? 1 : 0,
                                         static_cast<double>(limit), &bytes, &size);
    if (status == 0) {
        out.assign(bytes, bytes + size);
        std::free(bytes);
    }
    return status;
}

} // namespace

bool RawDeflate(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                std::string& error) {
    const int status = Run(data, false, SIZE_MAX, out);
    if (status != 0)
        error = status == 5 ? "the page has no compression script" : "the compressor failed";
    return status == 0;
}

bool RawInflate(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& out,
                std::string& error, std::size_t limit) {
    switch (Run(compressed, true, limit, out)) {
    case 0:
        return true;
    case 2:
        error = "the compressed block ends before its last DEFLATE block";
        break;
    case 3:
        error = "the compressed block has bytes after the end of its DEFLATE data";
        break;
    case 4:
        error = "the block inflates to more than " + std::to_string(limit) + " bytes";
        break;
    case 5:
        error = "the page has no compression script";
        break;
    default:
        error = "the compressed block is not valid DEFLATE data";
        break;
    }
    out.clear();
    return false;
}

} // namespace hm
