// BackPack: the chest dropped where the player died, holding everything the player carried;
// it goes back to its pool with whatever it still holds 30 minutes later. It is saved with the
// world, contents and time left, so quitting within those minutes loses nothing.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "chests/chest.h"
#include "platform/engine/save_dictionary.h"

namespace hm {

class BackPack : public Chest {
public:
    static constexpr float DELETE_TIME = 1800.0f;
    static constexpr std::string_view NAME_IN_POOL = "BackPack";

    // Everything the player carried must fit, however long the list grew.
    explicit BackPack(VoxelWorld* world = nullptr)
        : Chest(std::numeric_limits<int>::max(), world) {}

    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/BackPack";
    // Keys of the backpack's entries in the world file.
    static constexpr std::string_view ITEMS_KEY = "Items";
    static constexpr std::string_view TIME_KEY = "TimeToDelete";

    void OnEnable() override;
    void Update() override;
    void OnSaveGame(SaveDictionary& dictionary) override;
    void OnLoadGame(const SaveDictionary& dictionary) override;

    void StartTimer() { _timeToDelete = DELETE_TIME; }
    // Counts the frame off and tells whether the time has run out.
    bool IsNeedDelete();
    float GetTimeToDelete() const { return _timeToDelete; }

protected:
    // The chest records of the key store are for chests standing in a voxel; a backpack
    // travels in the world file instead (OnSaveGame).
    bool IsSavedWithWorld() const override { return false; }

private:
    float _timeToDelete = DELETE_TIME;
    std::string _keptItemsText;
};

} // namespace hm
