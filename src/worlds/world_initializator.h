// WorldInitializator: the world scene's start-up. When the voxel world reports that the chunks
// around the player are ready it names the save file, applies the mode, and loads the world's
// file or writes a new world's first save.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class Scene;
class VoxelWorld;
class WorldGeneratorChanger;

class WorldInitializator : public Component {
public:
    static constexpr float TIME_BEFORE_LOAD = 0.1f;

    // Flight is allowed in this world (creative); keeps its value until the next world start.
    inline static bool IsCanFly = false;

    // Given by the scene; the start-up itself does not use it.
    Ref<WorldGeneratorChanger> WorldGeneratorChangerLink;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(Scene& scene);
    void OnInitialised();
    Routine StartUp();

    VoxelWorld* _world = nullptr;
    Subscription _sceneLoaded;
    Subscription _initialised;
};

} // namespace hm
