// VersionText: fills the label from the version the build passes in.
#include "ui/version_text.h"

#include "platform/loc/text_format.h"

// The library's CMake target always passes the project's version; the fallback only serves
// tools that compile the sources on their own (the web syntax check).
#ifndef HM_APPLICATION_VERSION
#define HM_APPLICATION_VERSION "unknown"
#endif

namespace hm {

std::string_view VersionText::ApplicationVersion() {
    return HM_APPLICATION_VERSION;
}

void VersionText::Awake() {
    if (!_text)
        _text = GetComponent<Text>();
    if (Text* text = _text.Get())
        text->Value = FormatText(_versionText, ApplicationVersion());
}

} // namespace hm
