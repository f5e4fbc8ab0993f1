// The browser build's DEFLATE, run under node with the page's compression script: it must read
// what the desktop's zlib wrote (a world saved on one opens on the other), and turn away the
// same broken blocks with the same reasons.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/voxel/world_file/detail/raw_deflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int g_passed = 0, g_failed = 0;

void Check(const std::string& name, bool ok, const std::string& detail = {}) {
    ++(ok ? g_passed : g_failed);
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", name.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

} // namespace

int main() {
    using namespace hm;
    std::string plain = "Hollowmere keeps its chunks small: ";
    for (int i = 0; i < 40; ++i)
        plain += "stone ";
    // zlib's raw DEFLATE of `plain` at its default level, as a desktop save holds it.
    const Bytes fromZlib = {0xf3, 0xc8, 0xcf, 0xc9, 0xc9, 0x2f, 0xcf, 0x4d, 0x2d, 0x4a, 0x55,
                            0xc8, 0x4e, 0x4d, 0x2d, 0x28, 0x56, 0xc8, 0x2c, 0x29, 0x56, 0x48,
                            0xce, 0x28, 0xcd, 0xcb, 0x2e, 0x56, 0x28, 0xce, 0x4d, 0xcc, 0xc9,
                            0xb1, 0x52, 0x28, 0x2e, 0xc9, 0xcf, 0x4b, 0x1d, 0x41, 0x24, 0x00};
    Bytes out;
    std::string error;
    Check("reads the desktop's blocks", RawInflate(fromZlib, out, error) && out == Text(plain),
          error);

    Bytes packed;
    const bool deflated = RawDeflate(Text(plain), packed, error);
    Check("compresses", deflated && packed.size() < plain.size() / 2,
          std::to_string(packed.size()) + " bytes");
    Check("reads its own blocks", RawInflate(packed, out, error) && out == Text(plain), error);
    Check("an empty input round-trips",
          RawDeflate({}, packed, error) && RawInflate(packed, out, error) && out.empty(), error);

    struct Broken {
        const char* what;
        Bytes bytes;
        std::size_t limit;
        const char* reason;
    };
    Bytes cut(fromZlib.begin(), fromZlib.end() - 6);
    Bytes longer = fromZlib;
    longer.push_back(0x00);
    const std::vector<Broken> broken = {
        {"a cut-short block", cut, RAW_INFLATE_LIMIT, "ends before its last DEFLATE block"},
        {"bytes after the end", longer, RAW_INFLATE_LIMIT, "bytes after the end"},
        {"not DEFLATE at all", {0xff, 0xff, 0xff, 0xff}, RAW_INFLATE_LIMIT, "not valid DEFLATE"},
        {"more than the limit", fromZlib, 100, "inflates to more than 100 bytes"},
    };
    for (const Broken& b : broken) {
        out = {1, 2, 3};
        error.clear();
        const bool read = RawInflate(b.bytes, out, error, b.limit);
        Check(std::string("turns away ") + b.what,
              !read && out.empty() && error.find(b.reason) != std::string::npos, error);
    }
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
