// RigLibrary: every rig of data/Models, by name. A damaged file is reported and left out, so
// one broken creature costs only its own drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/model/rig.h"

namespace hm {

class Resources;

class RigLibrary {
public:
    static constexpr std::string_view FOLDER = "Models";

    // Each "*.json" of FOLDER; a rig's name is its file name. Every file that cannot be read
    // adds one line to `problems` naming the file and what is wrong with it.
    static RigLibrary Load(const Resources& resources, std::vector<std::string>& problems);

    // Replaces a rig of the same name.
    void Add(Rig rig);
    const Rig* Find(std::string_view name) const;
    const std::vector<Rig>& Rigs() const { return _rigs; }

private:
    std::vector<Rig> _rigs;
};

} // namespace hm
