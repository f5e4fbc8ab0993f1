// ObjectPool: the scene's named pools of ready-made copies, handed out and taken back by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/execution_order.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class Transform;

// One configured pool.
struct PoolManagerEntry {
    std::string poolName;
    // Prefab path in the engine's PrefabRegistry; copies take its last part as their name.
    std::string templatePath;
    // Copies made when the pool is created.
    int count = 0;
    // Whether copies start active while they wait in the pool.
    bool IsActive = false;
};

// One copy and whether it is waiting in the pool.
struct PoolManagerRec {
    Ref<GameObject> go;
    bool isFree = true;
};

class ObjectPool : public Component {
public:
    // The pool of the loaded scene, or null; set on creation, cleared on destruction.
    static inline ObjectPool* instance = nullptr;

    // Pools are made from these in Awake, so they must be set before the component wakes
    // (here, or on the field while the scene is being built).
    explicit ObjectPool(std::vector<PoolManagerEntry> objectType = {});
    ~ObjectPool() override;

    std::vector<PoolManagerEntry> ObjectType;

    int ExecutionOrder() const override { return POOL_EXECUTION_ORDER; }
    void Awake() override;
    void OnDestroy() override;

    // The first free copy, now a child of `newParent` (null: the scene root) and active; the
    // pool grows by one copy when all are out. Null (and an error) for a pool that does not
    // exist.
    GameObject* TakeFromPool(std::string_view poolName, Transform* newParent = nullptr);
    // Takes the copy back; an object the pool did not hand out under that name is left alone.
    void ReturnToPool(std::string_view poolName, GameObject* object);
    // Copies of the entry named `poolName` (of the first entry if none is), appended to that
    // name's list: one whose record is returned with `isNeedReturn`, else `count` and null.
    // The record lives in the list and is valid until the list next grows.
    PoolManagerRec* AddObjectsToPool(std::string_view poolName, bool isNeedReturn);

    // The records of one pool in creation order, or null; for tools and tests.
    const std::vector<PoolManagerRec>* FindRecords(std::string_view poolName) const;

private:
    PoolManagerRec* MakeCopy(const PoolManagerEntry& entry, std::vector<PoolManagerRec>& list);

    std::map<std::string, std::vector<PoolManagerRec>, std::less<>> _levelParts;
};

} // namespace hm
