// BackPack: the chest dropped where the player died, holding everything the player carried;
// it goes back to its pool with whatever it still holds 30 minutes later. Not saved.
#pragma once

#include <limits>
#include <string_view>

#include "chests/chest.h"

namespace hm {

class BackPack : public Chest {
public:
    static constexpr float DELETE_TIME = 1800.0f;
    static constexpr std::string_view NAME_IN_POOL = "BackPack";

    // Everything the player carried must fit, however long the list grew.
    explicit BackPack(VoxelWorld* world = nullptr)
        : Chest(std::numeric_limits<int>::max(), world) {}

    void OnEnable() override;
    void Update() override;

    void StartTimer() { _timeToDelete = DELETE_TIME; }
    // Counts the frame off and tells whether the time has run out.
    bool IsNeedDelete();
    float GetTimeToDelete() const { return _timeToDelete; }

protected:
    bool IsSavedWithWorld() const override { return false; }

private:
    float _timeToDelete = DELETE_TIME;
};

} // namespace hm
