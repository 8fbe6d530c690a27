/*
 * Holds the boy's and girl's shipped rigs to a table of animations, loop flags, lengths and skins
 * that the stage and the shop rely on. The fixture parses one character's rig for each test and
 * keeps its warnings. Beyond the table, the tests walk the parsed rig itself for missing images,
 * loops that jump and misses that leave part of the figure untinted, so animations added later are
 * covered by those checks too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

struct Wanted {
    const char* name;
    bool loop;
    float seconds;  // the length the gameplay scene times its beats and holds against
};

// One row of the cast: the label names the tests, the path locates the rig and its shop pictures,
// and the two lists are the least the rig must contain. Extra animations or skins do not fail.
struct Character {
    const char* label;
    const char* path;
    std::vector<Wanted> animations;
    std::vector<const char*> skins;
};

// Test listings name a character by its label, not its bytes.
void PrintTo(const Character& c, std::ostream* out) { *out << c.label; }

// The table is a local static, built on the first call, so it is ready when the suite is
// registered during static initialization.
const std::vector<Character>& Characters() {
    static const std::vector<Character> cast = {
        {"Boy",
         "rigs/boy/boy.rig.json",
         {{"idle", false, 0.5f},       {"sing_left", true, 0.6f},  {"sing_down", true, 0.6f},
          {"sing_up", true, 0.6f},     {"sing_right", true, 0.6f}, {"miss_left", true, 0.6f},
          {"miss_down", true, 0.6f},   {"miss_up", true, 0.6f},    {"miss_right", true, 0.6f},
          {"win", true, 1.2f},         {"lose", false, 1.5f}},
         {"default", "neon", "astro", "royal"}},
        {"Girl",
         "rigs/girl/girl.rig.json",
         {{"idle", false, 0.5f},
          {"cheer_left", true, 0.6f},
          {"cheer_down", true, 0.6f},
          {"cheer_up", true, 0.6f},
          {"cheer_right", true, 0.6f},
          {"win", true, 1.2f},
          {"lose", false, 1.2f}},
         {"default", "sunset", "cyber"}},
    };
    return cast;
}

// A stage character's rig read from the source asset folder, parsed as the game parses it.
class CharacterRig : public testing::TestWithParam<Character> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::TakeCaptured();
        const std::string text = ReadAll(kAssets / GetParam().path);
        ASSERT_FALSE(text.empty()) << GetParam().path << " is missing";
        rig = RigData::Parse(text, GetParam().path);
        // Taken before the null check, so a rig that fails to parse reports its reasons.
        warnings = Log::TakeCaptured();
        ASSERT_NE(rig, nullptr) << warnings;
    }
    void TearDown() override { Log::SetQuiet(false); }

    std::shared_ptr<const RigData> rig;
    std::string warnings;
};

TEST_P(CharacterRig, ParsesWithoutWarnings) { EXPECT_EQ(warnings, ""); }

TEST_P(CharacterRig, HasTheStageAnimationsWithTheirLoopingAndLength) {
    for (const Wanted& w : GetParam().animations) {
        const RigAnimation* anim = rig->FindAnimation(w.name);
        ASSERT_NE(anim, nullptr) << w.name;
        EXPECT_EQ(anim->loop, w.loop) << w.name;
        // A length may be off by 0.05 s: a 0.6 s pose passes from about 0.55 to 0.65 s.
        EXPECT_NEAR(anim->duration, w.seconds, 0.05f) << w.name;
    }
}

TEST_P(CharacterRig, HasEveryShopSkin) {
    for (const char* skin : GetParam().skins) EXPECT_NE(rig->FindSkin(skin), nullptr) << skin;
}

TEST_P(CharacterRig, EveryAttachmentImageExists) {
    const auto exists = [](const std::string& image) { return std::filesystem::is_regular_file(kAssets / image); };
    for (const RigSlot& slot : rig->slots)
        for (const auto& [name, att] : slot.attachments)
            EXPECT_TRUE(exists(att.image)) << slot.name << "/" << name << ": " << att.image;
    for (const auto& [skinName, skin] : rig->skins)
        for (const auto& [slot, entry] : skin.slots)
            for (const auto& [name, att] : entry.attachments)
                EXPECT_TRUE(exists(att.image)) << skinName << " " << rig->slots[slot].name << "/" << name << ": "
                                               << att.image;
    for (const char* skin : GetParam().skins) {
        // The shop picture sits beside the rig: for rigs/boy/boy.rig.json and the skin neon this
        // gives rigs/boy/shop_neon.svg.
        const std::string shop = std::string(GetParam().path).substr(0, std::string(GetParam().path).rfind('/')) +
                                 "/shop_" + skin + ".svg";
        EXPECT_TRUE(exists(shop)) << shop;
    }
}

// A loop that ends away from where it starts jumps once per pass; a held note would show it every 0.6 s.
TEST_P(CharacterRig, LoopsEndWhereTheyStart) {
    for (const auto& [name, anim] : rig->animations) {
        if (!anim.loop) continue;
        for (const RigBoneTrack& track : anim.bones) {
            const std::string bone = name + " " + rig->bones[track.bone].name;
            // Generic, because the three tracks hold keys of different value types but share the
            // same rule. The first key must be at 0 and the last at the full duration, as a gap at
            // either end would hide where the loop really joins.
            const auto same = [&](const auto& keys, const char* what) {
                // A bone need not move in every way, and a track without keys cannot jump.
                if (keys.empty()) return;
                EXPECT_FLOAT_EQ(keys.front().time, 0) << bone << " " << what;
                EXPECT_FLOAT_EQ(keys.back().time, anim.duration) << bone << " " << what;
                // Values are compared exactly, so a rotation from 0 to 360 fails although it looks
                // the same at both ends.
                EXPECT_TRUE(keys.front().value == keys.back().value) << bone << " " << what;
            };
            same(track.position, "position");
            same(track.rotation, "rotation");
            same(track.scale, "scale");
        }
    }
}

// A miss reads by its grey-blue tint; a slot left out of the colour keys would stay bright on the
// flinching figure.
TEST_P(CharacterRig, MissesTintEveryBodySlot) {
    for (const auto& [name, anim] : rig->animations) {
        // True for names that do not begin with miss_, since a search limited to position 0
        // matches only there.
        if (name.rfind("miss_", 0) != 0) continue;
        for (size_t i = 0; i < rig->slots.size(); ++i) {
            // The shadow is on the floor and not part of the figure, so it may keep its colour.
            if (rig->slots[i].name == "shadow") continue;
            const auto track = std::find_if(anim.slots.begin(), anim.slots.end(),
                                            [&](const RigSlotTrack& t) { return t.slot == static_cast<int>(i); });
            // Ends the test before the track is read, since the end iterator must not be
            // dereferenced.
            ASSERT_NE(track, anim.slots.end()) << name << " " << rig->slots[i].name;
            ASSERT_FALSE(track->color.empty()) << name << " " << rig->slots[i].name;
            const Color c = track->color.front().value;
            // Only the first key is judged. A tint of (0.6, 0.65, 0.9) passes; plain white fails
            // because its blue is no stronger than its red.
            EXPECT_TRUE(c.b > c.r && c.b > c.g && c.r < 0.8f) << name << " " << rig->slots[i].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stage, CharacterRig, testing::ValuesIn(Characters()),
                         [](const testing::TestParamInfo<Character>& info) { return std::string(info.param.label); });

}  // namespace
