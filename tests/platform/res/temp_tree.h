// A temporary folder tree for tests that read resources; removed when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace hm::test {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-res-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        _root = pattern;
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    ~TempTree() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    const std::filesystem::path& Root() const { return _root; }

    // Writes `content` to the relative path, creating the folders on the way.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return path;
    }

    std::filesystem::path Folder(std::string_view relative) const {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path);
        return path;
    }

private:
    std::filesystem::path _root;
};

} // namespace hm::test
