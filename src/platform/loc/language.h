// One enabled language of the localization, as the language window lists it.
#pragma once

#include <string>

namespace hm {

struct Language {
    std::string Code; // "en"; also the name of its term table, "localization/en.json"
    std::string Name; // the language's own name for itself, "Deutsch"
    std::string Icon; // resource name of its flag picture; empty when it has none

    friend bool operator==(const Language&, const Language&) = default;
};

} // namespace hm
