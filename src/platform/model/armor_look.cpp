// Armour colours by material word.
#include "platform/model/armor_look.h"

#include <cstddef>

#include "platform/engine/text.h"

namespace hm {

namespace {
// The word anywhere in the id, in any letter case: "HelmetIron" names iron.
bool HasWord(std::string_view armorId, std::string_view word) {
    // Adding on the left avoids an unsigned subtraction that would wrap for an id shorter than the
    // word: "Boots" against "diamond" gives 7 <= 5, so the loop never runs.
    for (std::size_t at = 0; at + word.size() <= armorId.size(); ++at) {
        if (EqualsIgnoringCase(armorId.substr(at, word.size()), word))
            return true;
    }
    return false;
}
} // namespace

ArmorLook ArmorLookOf(std::string_view armorId) {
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
    // The first match in table order wins, so an id naming two materials takes the earlier row.
    // "HelmetIron" fails leather and chain, then matches iron at position 6.
    for (const Material& m : MATERIALS) {
        if (HasWord(armorId, m.Word))
            return m.Look;
    }
    return {{0.62f, 0.62f, 0.62f, 1.0f}, {0.45f, 0.45f, 0.45f, 1.0f}};
}

} // namespace hm
