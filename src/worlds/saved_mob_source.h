// ISavedMob: what a creature offers the player-state record so that the creatures the player
// spawned are saved and restored with the player.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/math.h"

namespace hm {

// Implemented by the creature component; the record finds implementers among the scene's
// components, so creatures need no registration of their own.
class ISavedMob {
public:
    virtual ~ISavedMob() = default;

    // Set for creatures that belong to the player (spawned by an item, or restored from a
    // record); only these are saved with the player.
    virtual bool GetEnemySaveStatus() const = 0;
    virtual void SetEnemySaveStatus(bool isSaved) = 0;
    // The pool the creature was taken from; a restore takes a copy from the same pool.
    virtual const std::string& GetPoolName() const = 0;
    virtual std::int32_t GetCurrentHealth() const = 0;
    virtual void SetCurrentHealth(std::int32_t health) = 0;
    // Moves the creature's navigation agent straight to the place, without a path.
    virtual void WarpTo(const Vec3& scenePosition) = 0;
    // Active and enabled; pooled creatures waiting in their pool are not.
    virtual bool IsLiveInScene() const = 0;
};

} // namespace hm
