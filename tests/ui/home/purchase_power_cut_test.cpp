// Purchases in the real home scene on a real profile file, and a power cut after every write and sync of
// it: whatever the screen had shown bought, rewarded or spent must be in the profile a cut leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Device.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiSystem.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "state/FreeMode.h"
#include "state/StoryMode.h"
#include "tests/platform/store/PowerCutDisk.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::UI::HomeUI::ElementListSong;
using Quavera::UI::HomeUI::UIHomeManager;

// The keys a purchase on the list may change.
const std::vector<std::string> kWatched = {
    "StoreCoin_Kub",
    "StoreHeart_Kub",
    "TotalCoinSpent_Kub",
    "TotalCoinEarn_Kub",
    "thunder-run_FreeMode_IsUnLock",
    "lantern-hollow_FreeMode_IsUnLock",
    "lantern-hollow_AdWatched",
};
constexpr const char* kStamp = "test.commit";

using Values = std::map<std::string, int>;
Values Read(const Engine::KeyValueStore& store) {
    Values v;
    for (const std::string& key : kWatched) v[key] = store.GetInt(key, -1);
    return v;
}

// The game's store, with each commit numbered in a key of its own, so a profile read back after a cut says
// which commit it holds; the watched values of every commit are kept to compare.
class StampedStore : public Engine::KeyValueStore {
public:
    explicit StampedStore(Engine::KeyValueStore& inner) : inner_(inner) {}
    Type TypeOf(std::string_view key) const override { return inner_.TypeOf(key); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return inner_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { inner_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { inner_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
    void DeleteKey(std::string_view key) override {
        Stamped([&] { inner_.DeleteKey(key); });
    }
    void DeleteAll() override {
        Stamped([&] { inner_.DeleteAll(); });
    }
    void EndFrame() override {
        Stamped([&] { inner_.EndFrame(); });
    }
    void Save() override {
        Stamped([&] { inner_.Save(); });
    }
    void SaveDurably() override {
        Stamped([&] { inner_.SaveDurably(); });
    }
    void Checkpoint() override {
        Stamped([&] { inner_.Checkpoint(); });
    }

    int stamp() const { return stamp_; }
    std::map<int, Values> committed;

private:
    template <typename Commit>
    void Stamped(Commit commit) {
        inner_.SetInt(kStamp, ++stamp_);
        commit();
        committed[stamp_] = Read(inner_);
    }
    Engine::KeyValueStore& inner_;
    int stamp_ = 0;
};

// A purchase the screen has shown: from event `shownAt` on, a cut must leave commit `commit` or a later one.
struct Shown {
    std::string what;
    long shownAt;
    int commit;
};

class PurchasePowerCut : public ::testing::Test {
protected:
    PurchasePowerCut() {
        UIHomeManager::latestVersion.clear();
        UIHomeManager::isShowUpdate = false;
        Engine::Device::isReachable = nullptr;
    }

    // Plays the list as a player would, frames paced at 60 a second so the checkpoint worker runs as in
    // play: a song bought with coins, another unlocked by four videos, coins won by a video in the
    // not-enough popup, and a heart spent on a play.
    std::vector<Shown> Play(StampedStore& store) {
        HomeTest::HeldAds* held = nullptr;
        UiTest::UiWorld ui(1080, 1920, &store);
        {
            auto ads = std::make_unique<HomeTest::HeldAds>();
            held = ads.get();
            ActionHelper::SetAdsGateway(std::move(ads));
        }
        VariableSystem::ResetRunCounters();
        ui.world.RegisterScene("SceneHome", Quavera::SceneIndex::kHome,
                               [](Engine::World& w) { Quavera::UI::BuildSceneHome(w); });
        ui.world.RegisterScene("SceneGameplay", Quavera::SceneIndex::kGameplay, [](Engine::World&) {});
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        Quavera::Data::StoryMode::ConnectWeekOrder();
        // Past the tutorial, so the list opens on the hot tab whose songs are bought here.
        Quavera::Data::FreeMode::SetScoreSong(Quavera::Data::FreeMode::kTutorial, 1, ::TypePlay::Easy);

        const auto frames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                ui.Frame();
                std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
        };
        std::vector<Shown> shown;
        // The action runs now; its result is on the screen once the frame that follows has been drawn.
        const auto buy = [&](const std::string& what, const std::function<void()>& action) {
            const int commit = store.stamp() + 1;
            action();
            ui.Frame();
            shown.push_back({what, disk->events(), commit});
            frames(0.4);
        };
        const auto click = [&](const std::string& path) {
            return [&, path] { EXPECT_TRUE(Engine::UiSystem::Click(ui.world, path)) << path; };
        };
        const auto answer = [&](const std::string& path) {
            return [&, path] {
                held->requests->clear();
                EXPECT_TRUE(Engine::UiSystem::Click(ui.world, path)) << path;
                ASSERT_EQ(held->requests->size(), 1u) << path;
                held->requests->at(0).answer(true);
            };
        };

        ui.world.LoadScene("SceneHome");
        frames(0.1);
        EXPECT_TRUE(Engine::UiSystem::Click(ui.world, "btnPlayFree"));
        frames(0.5);
        buy("thunder-run bought for 300 coins", click("ElementListSong[thunder-run]/btnBuy"));
        frames(1.2);
        for (int video = 1; video <= 4; ++video)
            buy("video " + std::to_string(video) + " of lantern-hollow",
                answer("ElementListSong[lantern-hollow]/btnWatchAds"));
        frames(1.2);
        EXPECT_TRUE(Engine::UiSystem::Click(ui.world, "ElementListSong[neon-whiskers]/btnBuy"))
            << "600 coins";
        frames(0.5);
        buy("coins won in the not-enough popup", answer("btnAdsCoin"));
        frames(1.2);
        buy("a heart spent on thunder-run", click("ElementListSong[thunder-run]/btnPlay"));
        frames(0.5);
        ui.world.Shutdown();
        ActionHelper::SetAdsGateway(nullptr);
        return shown;
    }

    TempFolder folder;
    TempFolder restored;
    std::unique_ptr<PowerCutDisk> disk;
};

TEST_F(PurchasePowerCut, EveryCutKeepsEveryPurchaseTheScreenShowed) {
    disk = std::make_unique<PowerCutDisk>(folder.path());
    const std::string path = (folder.path() / "profile.db").string();
    std::vector<Shown> shown;
    std::map<int, Values> committed;
    {
        auto file = Engine::SqliteStore::Open(path);
        ASSERT_NE(file, nullptr);
        StampedStore store(*file);
        CustomPlayerPrefs::SetStore(&store);
        store.SetInt("StoreCoin_Kub", 350);
        store.SetInt("StoreHeart_Kub", 5);
        store.SetInt("CountTimeGetHeart_Kub", 100000);
        store.Checkpoint();  // the profile the player starts from is on the disk
        shown.push_back({"the starting profile", disk->events(), store.stamp()});
        const std::vector<Shown> played = Play(store);
        shown.insert(shown.end(), played.begin(), played.end());
        committed = store.committed;
        CustomPlayerPrefs::SetStore(nullptr);
    }
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(committed.rbegin()->second.at("thunder-run_FreeMode_IsUnLock"), 1);
    EXPECT_EQ(committed.rbegin()->second.at("lantern-hollow_FreeMode_IsUnLock"), 1);
    EXPECT_EQ(committed.rbegin()->second.at("StoreHeart_Kub"), 4);
    EXPECT_GT(committed.rbegin()->second.at("StoreCoin_Kub"), 50) << "the popup's reward";

    long cuts = 0, lost = 0;
    std::string firstLoss;
    for (const PowerCutDisk::Span& span : disk->Spans()) {
        if (span.last < shown.front().shownAt) continue;  // the profile was still being made
        const std::filesystem::path into = restored.path() / std::to_string(span.first);
        std::filesystem::create_directory(into);
        PowerCutDisk::Restore(span, into);
        int commit = 0;
        Values values;
        {
            auto profile = Engine::SqliteStore::Open((into / "profile.db").string());
            ASSERT_NE(profile, nullptr) << "cut after event " << span.first;
            commit = profile->GetInt(kStamp, 0);
            values = Read(*profile);
        }
        ASSERT_TRUE(committed.count(commit)) << "cut after event " << span.first << " left commit " << commit;
        EXPECT_EQ(values, committed.at(commit))
            << "a cut left a commit only in part, after event " << span.first;
        for (long at = std::max(span.first, shown.front().shownAt); at <= span.last; ++at) {
            ++cuts;
            const Shown* last = nullptr;
            for (const Shown& s : shown)
                if (s.shownAt <= at) last = &s;
            if (commit >= last->commit) continue;
            ++lost;
            if (firstLoss.empty())
                firstLoss = last->what + " (shown at event " + std::to_string(last->shownAt) +
                            ", lost by a cut at " + std::to_string(at) + ")";
        }
    }
    EXPECT_EQ(lost, 0) << lost << " of " << cuts
                       << " cuts lost a purchase already shown; the first: " << firstLoss;
    EXPECT_GT(cuts, 100);
}

}  // namespace
