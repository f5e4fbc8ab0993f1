// The check of a --world name, shared by both programs: a name that can have no world file is
// refused before anything of it is played or stored.
#pragma once

#include <string>

namespace hm {

// False, with a message in `error`, when `name` has no safe file name (empty, or too long once
// its unsafe bytes are encoded).
bool CheckWorldNameFlag(const std::string& name, std::string& error);

} // namespace hm
