// OutsideLinks: the web addresses the game's buttons open (privacy policies, the social page),
// read from the data root so that no window holds an address of its own.
#pragma once

#include <string>
#include <string_view>

namespace hm {

class Resources;

struct OutsideLinks {
    static constexpr std::string_view FILE_NAME = "OutsideLinks.json";

    // The privacy-policy page the menu's policy button opens.
    std::string EulaUrl;
    // The consent panel's own policy page, a different one.
    std::string ConsentPolicyUrl;
    // The maker's page on the social network.
    std::string FaceBookUrl;

    template <class V>
    void Describe(V& v) {
        v("EulaUrl", EulaUrl);
        v("ConsentPolicyUrl", ConsentPolicyUrl);
        v("FaceBookUrl", FaceBookUrl);
    }

    // Throws DataError naming the file when it is missing, does not read, or holds an address
    // the browser would refuse: a broken link is found at start, not by a player's tap.
    static OutsideLinks Load(const Resources& resources);
};

} // namespace hm
