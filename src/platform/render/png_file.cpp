// PNG encoding and decoding through the stb single-file codecs, compiled privately here.
#include "platform/render/png_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace hm {

namespace {

// Far above any texture the game makes, small enough that a forged header cannot exhaust memory.
constexpr int MAX_DIMENSION = 16384;

// Turns bitmaps into PNG bytes and back, in memory or on disk. EncodePng collects the encoder's
// output through AppendBytes, and WritePng puts those bytes on disk. ReadPng loads a whole file
// and hands it to DecodePng, which knows no file name, so ReadPng puts the path in front of its
// reason. Encoding reports failure as an empty vector, decoding as nullopt plus a message.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
    std::vector<std::uint8_t> out;
    if (image.IsEmpty())
        return out;
    // The last argument is the row stride in bytes: rows are packed with 4 bytes per pixel, so a
    // 100 pixel wide image has a stride of 400. The result is not tested here because a failed
    // encode leaves `out` empty, which WritePng checks for.
    stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), 4, image.Bytes(),
                           image.Width() * 4);
    return out;
}

bool WritePng(const Bitmap& image, const std::filesystem::path& path, std::string& error) {
    if (image.IsEmpty()) {
        error = path.string() + ": refusing to write an empty image";
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        error = path.string() + ": PNG encoding failed";
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent, and creating an empty path would be an error. A failure in
    // `ec` is not examined; it shows up when the temporary file cannot be opened.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows does not let an open
        // file be renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that a full disk shows in the stream state tested next.
        // That test also covers a failed open, because writing to an unopened stream sets its
        // error bits.
        file.flush();
        if (!file) {
            error = temporary.string() + ": cannot write";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the cleanup below, which reuses `ec` and would overwrite the
        // rename's reason.
        error = path.string() + ": cannot replace (" + ec.message() + ")";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the size limits are applied before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range";
        return std::nullopt;
    }
    // The final 4 forces RGBA output; `channels` still receives the count stored in the file.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("damaged PNG (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Bitmap image(width, height);
    std::copy(pixels,
              pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
              image.Bytes());
    // stb allocated this buffer and the caller must release it; the pixels have been copied into
    // `image` by now.
    stbi_image_free(pixels);
    return image;
}

std::optional<Bitmap> ReadPng(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot open";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::string reason;
    std::optional<Bitmap> image = DecodePng(bytes, reason);
    if (!image)
        error = path.string() + ": " + reason;
    return image;
}

} // namespace hm
