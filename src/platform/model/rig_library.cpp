// RigLibrary: the Models folder read file by file.
#include "platform/model/rig_library.h"

#include <exception>

#include "platform/res/resources.h"

namespace hm {

// Reads each rig file of the Models folder into a list searched by name, turning a read or parse
// failure into a problem line and going on with the next file.
RigLibrary RigLibrary::Load(const Resources& resources, std::vector<std::string>& problems) {
    RigLibrary library;
    for (const ResourceEntry& entry : resources.List(FOLDER)) {
        const std::string_view name(entry.Name);
        // The size test comes first so the substr start can't wrap below zero; it also skips a
        // name that is nothing but the extension.
        if (entry.IsFolder || name.size() <= Resources::RECORD_EXTENSION.size() ||
            name.substr(name.size() - Resources::RECORD_EXTENSION.size()) !=
                Resources::RECORD_EXTENSION)
            continue;
        const std::string path = std::string(FOLDER) + "/" + entry.Name;
        const std::string where = resources.Resolve(path).value_or(path).string();
        const std::optional<std::string> text = resources.ReadText(path);
        if (!text) {
            problems.push_back(where + ": cannot be read");
            continue;
        }
        std::string error;
        std::optional<Rig> rig = Rig::Parse(*text, error);
        if (!rig) {
            problems.push_back(where + ": " + error);
            continue;
        }
        // The file name wins over the Name written inside the file.
        rig->Name = std::string(name.substr(0, name.size() - Resources::RECORD_EXTENSION.size()));
        library.Add(std::move(*rig));
    }
    return library;
}

void RigLibrary::Add(Rig rig) {
    for (Rig& existing : _rigs) {
        if (existing.Name == rig.Name) {
            existing = std::move(rig);
            return;
        }
    }
    // Growing the list can move the rigs, so a pointer from Find is good only until the next Add.
    _rigs.push_back(std::move(rig));
}

const Rig* RigLibrary::Find(std::string_view name) const {
    for (const Rig& rig : _rigs) {
        if (rig.Name == name)
            return &rig;
    }
    return nullptr;
}

} // namespace hm
