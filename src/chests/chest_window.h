// IChestWindow: what a chest asks of the chest window, which implements it and is found
// through the scene's registry.
#pragma once

#include <string_view>

namespace hm {

class Chest;

class IChestWindow {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "ChestUILink";
    virtual bool IsChestOpen() const = 0;
    virtual void Open(Chest& chest) = 0;

protected:
    ~IChestWindow() = default;
};

} // namespace hm
