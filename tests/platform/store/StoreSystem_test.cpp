/*
 * Checks that a value set during a frame's update can already be read from the database file when
 * that frame is drawn. The test system writes through the store in its post-update and reads back
 * in its render step through a separate SQLite connection, so it sees what reached the file and
 * not what the store holds in memory. Both systems are stepped by one world for three frames, and
 * the two numbers are compared after each step.
 */
#include "platform/store/StoreSystem.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/TempFolder.h"

namespace {

// A reward in each frame's update, and at each frame's drawing what another process would read from the
// file: a kill right after the frame is shown must not take back what it showed.
class RewardAndLook : public Engine::FrameSystem {
public:
    RewardAndLook(Engine::KeyValueStore& store, std::string path) : store_(store), path_(std::move(path)) {}
    // The running total is stored and kept in shown by one expression, so the expected value is
    // what was just written: 302, then 604, then 906.
    void OnPostUpdate(Engine::World&) override { store_.SetInt("StoreCoin_Kub", shown += 302); }
    void OnRender(Engine::World&) override {
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        // Reset on each draw, so a failed open, a missing table or a missing row shows up as -1
        // instead of the previous frame's value.
        onDiskWhenDrawn = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'StoreCoin_Kub'", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            onDiskWhenDrawn = sqlite3_column_int(s, 0);
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one. Both calls accept null, which covers an early failure above.
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    int shown = 0;
    int onDiskWhenDrawn = -1;

private:
    Engine::KeyValueStore& store_;
    std::string path_;
};

TEST(StoreSystem, WhatAFrameDrawsIsOnDiskBeforeItIsDrawn) {
    Engine::Log::SetQuiet(true);
    TempFolder folder;
    const std::string path = (folder.path() / "profile.db").string();
    auto store = Engine::SqliteStore::Open(path);
    ASSERT_TRUE(store);
    {
        Engine::World world;
        RewardAndLook frame(*store, path);
        Engine::StoreSystem system(*store, nullptr);
        world.AddSystem(frame);
        world.AddSystem(system);
        for (int i = 1; i <= 3; ++i) {
            world.Step(1.0 / 60);
            EXPECT_EQ(frame.onDiskWhenDrawn, frame.shown) << "frame " << i;
        }
        // Both systems are locals declared after the world and so die before it; they are taken
        // out while they still exist.
        world.RemoveSystem(system);
        world.RemoveSystem(frame);
    }
    Engine::Log::SetQuiet(false);
}

}  // namespace
