// ObjectPool: making copies from templates, handing them out in order and taking them back.
#include "core/object_pool.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace hm {

ObjectPool::ObjectPool(std::vector<PoolManagerEntry> objectType)
    : ObjectType(std::move(objectType)) {}

ObjectPool::~ObjectPool() {
    // A pool freed without ever being destroyed through the engine must not leave a dangling
    // link behind.
    if (instance == this)
        instance = nullptr;
}

void ObjectPool::Awake() {
    instance = this;
    const PrefabRegistry& prefabs = GetEngine().Prefabs();
    // By index over a copy of each entry: a copy's own start-up may reach back into the pool.
    for (std::size_t i = 0; i < ObjectType.size(); ++i) {
        const PoolManagerEntry entry = ObjectType[i];
        if (!prefabs.Contains(entry.templatePath)) {
            // A missing template costs one pool, not the scene.
            Log::Warning("ObjectPool: pool \"" + entry.poolName + "\" skipped: template \"" +
                         entry.templatePath + "\" is not registered.");
            continue;
        }
        std::vector<PoolManagerRec>& list = _levelParts[entry.poolName];
        for (int n = 0; n < entry.count; ++n)
            MakeCopy(entry, list);
    }
}

void ObjectPool::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

GameObject* ObjectPool::TakeFromPool(std::string_view poolName, Transform* newParent) {
    const auto it = _levelParts.find(poolName);
    if (it == _levelParts.end()) {
        Log::Error("ObjectPool: no pool \"" + std::string(poolName) +
                   "\" (not configured, or its template is missing).");
        return nullptr;
    }
    std::vector<PoolManagerRec>& list = it->second;
    // A copy its user destroyed can never come back; forget it rather than hand it out.
    std::erase_if(list, [](const PoolManagerRec& rec) { return rec.go.IsEmpty(); });
    PoolManagerRec* rec = nullptr;
    for (PoolManagerRec& candidate : list) {
        if (candidate.isFree) {
            rec = &candidate;
            break;
        }
    }
    if (!rec)
        rec = AddObjectsToPool(poolName, true);
    if (!rec)
        return nullptr;
    rec->isFree = false;
    // `rec` may move from here on: the copy's OnEnable may take from this pool too.
    GameObject& copy = *rec->go;
    copy.GetTransform().SetParent(newParent, false);
    copy.SetActive(true);
    return &copy;
}

void ObjectPool::ReturnToPool(std::string_view poolName, GameObject* object) {
    if (!object)
        return;
    const auto it = _levelParts.find(poolName);
    if (it == _levelParts.end())
        return;
    const auto rec = std::find_if(it->second.begin(), it->second.end(),
                                  [object](const PoolManagerRec& r) { return r.go == object; });
    if (rec == it->second.end())
        return;
    rec->isFree = true;
    object->GetTransform().SetParent(&GetTransform(), false);
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(Vec3(0.0f));
}

PoolManagerRec* ObjectPool::AddObjectsToPool(std::string_view poolName, bool isNeedReturn) {
    const auto found =
        std::find_if(ObjectType.begin(), ObjectType.end(),
                     [&](const PoolManagerEntry& e) { return e.poolName == poolName; });
    if (ObjectType.empty()) {
        Log::Error("ObjectPool: no pools are configured, so \"" + std::string(poolName) +
                   "\" cannot grow.");
        return nullptr;
    }
    const PoolManagerEntry entry = found != ObjectType.end() ? *found : ObjectType.front();
    if (!GetEngine().Prefabs().Contains(entry.templatePath)) {
        Log::Warning("ObjectPool: pool \"" + std::string(poolName) + "\" cannot grow: template \"" +
                     entry.templatePath + "\" is not registered.");
        return nullptr;
    }
    // std::map keeps element addresses on insertion, so the list outlives new pools.
    std::vector<PoolManagerRec>& list = _levelParts[std::string(poolName)];
    if (isNeedReturn)
        return MakeCopy(entry, list);
    for (int n = 0; n < entry.count; ++n)
        MakeCopy(entry, list);
    return nullptr;
}

const std::vector<PoolManagerRec>* ObjectPool::FindRecords(std::string_view poolName) const {
    const auto it = _levelParts.find(poolName);
    return it == _levelParts.end() ? nullptr : &it->second;
}

PoolManagerRec* ObjectPool::MakeCopy(const PoolManagerEntry& entry,
                                     std::vector<PoolManagerRec>& list) {
    Engine& engine = GetEngine();
    GameObject* copy = nullptr;
    // One build unit around the copy: an inactive copy is switched off before any of its
    // components wakes, so it first wakes when it is taken, like any inactive object.
    engine.BuildDeferred([&] {
        copy = engine.Instantiate(entry.templatePath, &GetTransform());
        if (!copy)
            return;
        copy->GetTransform().SetLocalPosition(Vec3(0.0f));
        copy->SetActive(entry.IsActive);
    });
    if (!copy)
        return nullptr;
    list.push_back({copy, true});
    return &list.back();
}

} // namespace hm
