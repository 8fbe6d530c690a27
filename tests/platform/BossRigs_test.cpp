/*
 * Checks each opponent's shipped rig against what the game asks of it. The fixture reads and
 * parses one rig per parameter and keeps the warnings from parsing, and the tests then compare the
 * result with the stage's animations, the boss list and the image files on disk. The files come
 * from the source asset folder, so a bad asset fails here without the game being started.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RigFiles.h"
#include "platform/engine/Log.h"
#include "platform/rig/RigData.h"

using namespace Engine;

namespace {

using RigFiles::kAssets;
using RigFiles::ReadAll;

// The rig an opponent's entries in the boss list name, parsed as the game parses it.
class BossRig : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Earlier messages are dropped first, so the text taken after parsing holds this rig's
        // warnings alone.
        Log::TakeCaptured();
        path = std::string("rigs/bosses/") + GetParam() + ".json";
        const std::string text = ReadAll(kAssets / path);
        ASSERT_FALSE(text.empty()) << path << " is missing";
        rig = RigData::Parse(text, path);
        warnings = Log::TakeCaptured();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // rig without a null check.
        ASSERT_NE(rig, nullptr) << warnings;
    }
    // Runs even when SetUp failed, so logging does not stay quiet for later tests.
    void TearDown() override { Log::SetQuiet(false); }

    std::string path;
    std::shared_ptr<const RigData> rig;
    std::string warnings;
};

TEST_P(BossRig, ParsesWithoutWarnings) { EXPECT_EQ(warnings, ""); }

TEST_P(BossRig, HasTheStageAnimationsWithTheirLooping) {
    // The idle is replayed on every beat by the game; the sing poses and the taunt hold by looping.
    const std::vector<std::pair<std::string, bool>> wanted = {
        {"idle", false},     {"sing_left", true},  {"sing_down", true},
        {"sing_up", true},   {"sing_right", true}, {"idle_win", true}};
    // A missing animation ends the test, since its loop flag could not be read; a wrong flag is
    // reported and the rest are still checked.
    for (const auto& [name, loop] : wanted) {
        const RigAnimation* anim = rig->FindAnimation(name);
        ASSERT_NE(anim, nullptr) << name;
        EXPECT_EQ(anim->loop, loop) << name;
    }
}

TEST_P(BossRig, HasEverySkinTheBossListNames) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the next line cleanly.
    const nlohmann::json list = nlohmann::json::parse(ReadAll(kAssets / "data/bosses.json"), nullptr, false);
    ASSERT_TRUE(list.is_object() && list.contains("listBoss"));
    int named = 0;
    for (const auto& boss : list["listBoss"]) {
        if (boss.value("skeletonBoss", "") != path) continue;
        // Several entries may share a rig and differ by skin. The count proves that at least one
        // was checked; a misspelt path would otherwise skip them all and pass.
        ++named;
        EXPECT_EQ(boss.value("objEnemy", ""), path) << boss.value("nameBoss", "");
        const std::string skin = boss.value("skinBoss", "");
        EXPECT_NE(rig->FindSkin(skin), nullptr) << boss.value("nameBoss", "") << " wears '" << skin << "'";
    }
    EXPECT_GT(named, 0) << "no boss list entry uses " << path;
    EXPECT_NE(rig->FindSkin("default"), nullptr);
}

TEST_P(BossRig, EveryAttachmentImageExists) {
    const auto exists = [](const std::string& image) { return std::filesystem::is_regular_file(kAssets / image); };
    for (const RigSlot& slot : rig->slots)
        for (const auto& [name, att] : slot.attachments)
            EXPECT_TRUE(exists(att.image)) << slot.name << "/" << name << ": " << att.image;
    // A skin keys its attachments by slot index, which is looked up in the rig's slots to give a
    // readable name on failure.
    for (const auto& [skinName, skin] : rig->skins)
        for (const auto& [slot, entry] : skin.slots)
            for (const auto& [name, att] : entry.attachments)
                EXPECT_TRUE(exists(att.image)) << skinName << " " << rig->slots[slot].name << "/" << name << ": "
                                               << att.image;
}

// A name here serves twice: DjVolt selects rigs/bosses/DjVolt.json and also ends the test's name,
// so it must stay within letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cast, BossRig,
                         testing::Values("DjVolt", "NanaThunder", "AdmiralBellow", "MimiNocturne", "Flicker",
                                         "RicoVelour", "KikiKickflip", "MadameFortissimo"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
