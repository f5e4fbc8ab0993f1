// Saving and re-creating the scene objects that carry a SaveMarker.
#include "platform/voxel/world_file/persistent_objects.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world_file/save_marker.h"

namespace hm {

namespace {

// Delivers a message through Refs, so a component that destroys a neighbour, or its own
// object, during the call stops the delivery instead of touching freed memory.
template <class F>
void ForEachLiveComponent(GameObject& go, F&& deliver) {
    // The list is complete before the first delivery, so a component added during a call is not
    // part of this pass.
    std::vector<Ref<Component>> components;
    go.ForEachComponent([&](Component& component) { components.emplace_back(&component); });
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get(); component != nullptr && !component->IsDestroyed())
            deliver(*component);
    }
}

} // namespace

// The raw pointers hold only until something destroys an object. Both callers here wrap them in
// Refs before running any code that could do so.
std::vector<GameObject*> FindMarkedObjects(const Scene& scene) {
    std::vector<GameObject*> marked;
    scene.ForEachObject([&](GameObject& go) {
        if (go.ActiveInHierarchy() && go.GetComponent<SaveMarker>() != nullptr)
            marked.push_back(&go);
    });
    return marked;
}

std::vector<SavedObjectRecord> CollectSavedObjects(const Scene& scene) {
    std::vector<SavedObjectRecord> records;
    // Refs, because a component's OnSaveGame may destroy another marked object.
    std::vector<Ref<GameObject>> marked;
    for (GameObject* go : FindMarkedObjects(scene))
        marked.emplace_back(go);
    for (const Ref<GameObject>& ref : marked) {
        GameObject* go = ref.Get();
        if (go == nullptr || go->IsDestroyed())
            continue;
        // The reference stays valid through the deliveries below because `records` grows only at
        // the start of a later pass.
        SavedObjectRecord& record = records.emplace_back();
        record.ResourcePath = go->GetComponent<SaveMarker>()->ResourcePath;
        record.Name = go->Name();
        // The pose is read before OnSaveGame runs, so a component that moves the object during the
        // call does not change what is recorded.
        const Transform& transform = go->GetTransform();
        record.Position = transform.Position();
        record.Rotation = transform.EulerAngles();
        record.Scale = transform.LocalScale();
        ForEachLiveComponent(
            *go, [&](Component& component) { component.OnSaveGame(record.Dictionary); });
    }
    return records;
}

SavedObjectsRestore RestoreSavedObjects(Engine& engine, Scene& scene,
                                        std::span<const SavedObjectRecord> records) {
    // The old objects must go before the first Instantiate; clearing afterwards would find the new
    // marked objects too and destroy them.
    SavedObjectsRestore report;
    std::vector<Ref<GameObject>> present;
    for (GameObject* go : FindMarkedObjects(scene))
        present.emplace_back(go);
    // A marked child goes with its marked parent, hence the check before each destroy.
    for (const Ref<GameObject>& ref : present) {
        if (GameObject* go = ref.Get(); go != nullptr && !go->IsDestroyed())
            engine.DestroyImmediate(*go);
    }

    // Each record ends in one outcome. Of five records, one with an empty path, two sharing an
    // unknown path, one whose template has no marker and one good, the report holds
    // WithoutTemplate 1, a single UnknownTemplates entry, WithoutMarker 1 and Created 1.
    for (const SavedObjectRecord& record : records) {
        if (record.ResourcePath.empty()) {
            ++report.WithoutTemplate;
            continue;
        }
        GameObject* go = engine.Instantiate(record.ResourcePath);
        if (go == nullptr) {
            if (std::find(report.UnknownTemplates.begin(), report.UnknownTemplates.end(),
                          record.ResourcePath) == report.UnknownTemplates.end())
                report.UnknownTemplates.push_back(record.ResourcePath);
            continue;
        }
        go->SetName(record.Name);
        // FindMarkedObjects would not see an instance without a marker, so the next save would
        // drop it and the next restore would not clear it.
        if (go->GetComponent<SaveMarker>() == nullptr) {
            engine.DestroyImmediate(*go);
            ++report.WithoutMarker;
            continue;
        }
        Transform& transform = go->GetTransform();
        // The pose is set before OnLoadGame, so components already see the restored position,
        // rotation and scale there.
        transform.SetPosition(record.Position);
        transform.SetEulerAngles(record.Rotation);
        transform.SetLocalScale(record.Scale);
        ForEachLiveComponent(
            *go, [&](Component& component) { component.OnLoadGame(record.Dictionary); });
        ++report.Created;
    }
    return report;
}

} // namespace hm
