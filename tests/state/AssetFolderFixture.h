#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataSong.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/DataQuest.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "tests/platform/store/TempFolder.h"

// A fresh profile in memory, a quiet log, and an asset folder of the test's own that its catalogues are
// written into. Leaves the game pointed at the build's assets again afterwards.
class AssetFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        CustomPlayerPrefs::SetStore(&store);
        Localization::Reset();
    }
    void TearDown() override {
        UseAssets({});
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Writes an asset of the test's folder (path relative to it); call UseAssets(folder()) after.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path folder() const { return folder_.path(); }
    // Points the game at `root` and forgets every loaded catalogue ({}: the build's assets).
    static void UseAssets(const std::filesystem::path& root) {
        Engine::Resources::SetRoot(root);
        Quavera::Data::DataSong::asset.Reset();
        Quavera::Data::FreeMode::asset.Reset();
        Quavera::Data::DuetMode::asset.Reset();
        Quavera::Data::StoryMode::assetStoryMode.Reset();
        Quavera::Data::DataQuest::asset.Reset();
        Localization::Reset();
    }

    TempFolder folder_;
    Engine::MemoryStore store;
};
