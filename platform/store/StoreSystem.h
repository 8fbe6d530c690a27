#pragma once
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/store/KeyValueStore.h"

namespace Engine {

// Keeps the store on disk as the game runs: one commit in every frame before it is drawn (a reward on
// screen is a reward on disk), a commit as soon as
// the window loses focus (the player may never come back), and a checkpoint at scene changes, where a
// slow frame is not seen.
class StoreSystem : public FrameSystem {
public:
    StoreSystem(KeyValueStore& store, const Input* input) : store_(store), input_(input) {}
    void OnInput(World&) override {
        if (input_ && input_->focusLostThisFrame()) store_.Save();
    }
    void OnCommit(World&) override { store_.EndFrame(); }
    void OnSceneChanged(World&) override {
        store_.Save();
        store_.Checkpoint();
    }

private:
    KeyValueStore& store_;
    const Input* input_;
};

}  // namespace Engine
