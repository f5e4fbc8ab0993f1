// RegisterVoxelModelPrefabs: one box-model builder per model template of the catalogue.
#include "scenes/voxel_model_prefabs.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/model/box_model.h"

namespace hm {

namespace {

// Walks the catalogue's voxel kinds, then its items, and registers a box-model builder for each
// usable template path. Empty and already registered paths are skipped, so repeats are harmless,
// but a richer prefab must be registered beforehand.
void RegisterOne(PrefabRegistry& prefabs, const std::string& path) {
    if (path.empty() || prefabs.Contains(path))
        return;
    // The rig name is captured by value because the builder can run long after `path` is gone.
    prefabs.Register(path, [rig = PrefabRegistry::BaseName(path)](GameObject& root) {
        root.AddComponent<BoxModel>().Rig = rig;
    });
}

} // namespace

void RegisterVoxelModelPrefabs(PrefabRegistry& prefabs, const VoxelCatalogue& catalogue) {
    for (std::size_t i = 0; i < catalogue.KindCount(); ++i) {
        const VoxelKind& kind = catalogue.Kind(static_cast<std::uint16_t>(i));
        if (kind.IsCustomModel())
            RegisterOne(prefabs, kind.ModelTemplate);
    }
    for (const ItemStack& stack : catalogue.Items()) {
        if (stack.item != nullptr)
            RegisterOne(prefabs, stack.item->AttachTorchTemplate);
    }
}

} // namespace hm
