// OutsideLinks: reading and checking the addresses.
#include "settings/outside_links.h"

#include <optional>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/sdk/browser_url.h"

namespace hm {

// Loads the page addresses from the JSON file and returns them only after each one passes the
// browser's check. A failed read, parse or check throws, so a caller never receives half-filled
// links.
OutsideLinks OutsideLinks::Load(const Resources& resources) {
    const std::string path(FILE_NAME);
    const std::optional<std::string> text = resources.ReadText(path);
    if (!text)
        throw DataError(path, "the file is missing");
    OutsideLinks links;
    if (const json::ReadResult result = json::Read(*text, links); !result)
        throw DataError(path, result.Error);
    // The pairs refer to the strings in links without copying them. The first refused address ends
    // the loop, and its key leads the message, as in "FaceBookUrl: " and the reason.
    for (const auto& [name, url] :
         {std::pair<std::string_view, const std::string&>{"EulaUrl", links.EulaUrl},
          {"ConsentPolicyUrl", links.ConsentPolicyUrl},
          {"FaceBookUrl", links.FaceBookUrl}}) {
        if (const BrowserUrlCheck check = CheckBrowserUrl(url); !check.IsAccepted)
            throw DataError(path, std::string(name) + ": " + check.Reason);
    }
    return links;
}

} // namespace hm
