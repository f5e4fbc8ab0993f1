// An engine with a physics world over a small set of solid cells, ticked one fixed step per
// frame, and a component that records the physics messages its object receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cell_set_collision_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm {

// Logs "enter Other", "exit Other", "hit Other" / "hit voxel", "leave Other" / "leave voxel".
class MessageRecorder : public Component, public ICollisionHandler {
public:
    void OnTriggerEnter(Collider& other) override {
        Log.push_back("enter " + other.GetGameObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        Log.push_back("exit " + other.GetGameObject().Name());
    }
    void OnCollisionEnter(const Collision& collision) override {
        Log.push_back("hit " + Describe(collision));
        LastCollision = collision;
    }
    void OnCollisionExit(const Collision& collision) override {
        Log.push_back("leave " + Describe(collision));
    }

    std::vector<std::string> Log;
    Collision LastCollision;

private:
    static std::string Describe(const Collision& c) {
        return c.IsVoxel ? std::string("voxel") : c.Object->Name();
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { physics.SetVoxelSource(&voxels); }

    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine.Tick(engine.GetTime().fixedDeltaTime);
    }

    GameObject& Make(const std::string& name, Vec3 position, int layer = 0) {
        GameObject& go = engine.PersistentScene().CreateObject(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }

    BoxCollider& AddBox(GameObject& go, Vec3 size = Vec3(1.0f), bool isTrigger = false) {
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(isTrigger);
        return box;
    }

    // A falling or flying box body with a recorder.
    Rigidbody& MakeBody(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f)) {
        GameObject& go = Make(name, position);
        AddBox(go, size);
        go.AddComponent<MessageRecorder>();
        return go.AddComponent<Rigidbody>();
    }

    // Solid floor whose top face is y = 1, over x and z in [-half, half).
    void MakeFloor(int half = 8) { voxels.FillBox({-half, 0, -half}, {half, 1, half}); }

    Engine engine;
    PhysicsWorld physics{engine};
    CellSetCollisionSource voxels;
};

} // namespace hm
