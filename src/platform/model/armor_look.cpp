// Armour colours by material word.
#include "platform/model/armor_look.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hm {

ArmorLook ArmorLookOf(std::string_view armorId) {
    std::string lower(armorId);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Material {
        const char* Word;
        ArmorLook Look;
    };
    static const Material MATERIALS[] = {
        {"leather", {{0.55f, 0.34f, 0.19f, 1.0f}, {0.42f, 0.25f, 0.13f, 1.0f}}},
        {"chain", {{0.58f, 0.60f, 0.63f, 1.0f}, {0.40f, 0.42f, 0.45f, 1.0f}}},
        {"iron", {{0.80f, 0.81f, 0.83f, 1.0f}, {0.60f, 0.61f, 0.64f, 1.0f}}},
        {"gold", {{0.96f, 0.80f, 0.24f, 1.0f}, {0.80f, 0.60f, 0.12f, 1.0f}}},
        {"diamond", {{0.38f, 0.88f, 0.88f, 1.0f}, {0.20f, 0.66f, 0.70f, 1.0f}}},
    };
    for (const Material& m : MATERIALS) {
        if (lower.find(m.Word) != std::string::npos)
            return m.Look;
    }
    return {{0.62f, 0.62f, 0.62f, 1.0f}, {0.45f, 0.45f, 0.45f, 1.0f}};
}

} // namespace hm
