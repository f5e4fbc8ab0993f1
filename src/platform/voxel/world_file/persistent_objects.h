// The persistent-object half of a world save: collecting the marked scene objects with the
// dictionaries their components fill, and re-creating them from their templates on load.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

class Engine;
class GameObject;
class Scene;

// Marked objects of the scene that are active in the hierarchy, in creation order.
std::vector<GameObject*> FindMarkedObjects(const Scene& scene);

// One record per marked object: template path, name, world position, Euler rotation, local
// scale, and a dictionary that starts empty and passes through OnSaveGame of each of the
// object's components in order.
std::vector<SavedObjectRecord> CollectSavedObjects(const Scene& scene);

struct SavedObjectsRestore {
    int Created = 0;
    // Non-empty template paths the registry does not know; those records were skipped.
    std::vector<std::string> UnknownTemplates;
    // Records without a template path, skipped as the format prescribes.
    int WithoutTemplate = 0;
    // Instances whose template builds no SaveMarker, destroyed at once.
    int WithoutMarker = 0;
};

// Destroys the scene's marked objects at once, then for each record instantiates its
// template (the engine's PrefabRegistry) in the active scene, names it, drops it again if it
// lacks a SaveMarker, else gives it the pose and delivers OnLoadGame with the dictionary to
// each of its components.
SavedObjectsRestore RestoreSavedObjects(Engine& engine, Scene& scene,
                                        std::span<const SavedObjectRecord> records);

} // namespace hm
