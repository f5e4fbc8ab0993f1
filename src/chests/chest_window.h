// IChestWindow: what a chest asks of the chest window, which implements it and is found
// through the scene's registry.
#pragma once

namespace hm {

class Chest;

class IChestWindow {
public:
    virtual bool IsChestOpen() const = 0;
    virtual void Open(Chest& chest) = 0;

protected:
    ~IChestWindow() = default;
};

} // namespace hm
