// Where the render tests find the build's generated assets and the source data.
#pragma once

#include <filesystem>

#include "platform/res/resources.h"

namespace hm::test {

inline std::filesystem::path GeneratedDir() {
    return HM_TEST_GENERATED_DIR;
}
inline std::filesystem::path DataDir() {
    return HM_TEST_DATA_DIR;
}
inline Resources GeneratedResources() {
    return Resources({DataDir(), GeneratedDir()});
}

} // namespace hm::test
