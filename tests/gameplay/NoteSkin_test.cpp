/*
 * Checks which note art a session gets for the arrow skin equipped in the profile.
 * NoteSkin::Current() follows the stored id to the skin's art and gives the default set when the
 * id or the art can't be used. The profile store, resource root and loaded catalogue are shared
 * statics, so the fixture resets them around each test.
 */
#include "gameplay/NoteSkin.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/DataSkin.h"
#include "profile/VariableSystem.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using Quavera::Data::DataSkin;
using Quavera::GamePlay::NoteSkin;

// Compares the art of all four lanes field by field; colours are sampled by one or two channels
// each.
void ExpectSameArt(const NoteSkin& a, const NoteSkin& b) {
    for (int d = 0; d < 4; ++d) {
        const SpriteNoteGroup& x = a.Group(d);
        const SpriteNoteGroup& y = b.Group(d);
        // Adds the lane to a failure message, as the checks below are the same lines for each
        // lane.
        SCOPED_TRACE("lane " + std::to_string(d));
        EXPECT_EQ(x.sprNoteObj, y.sprNoteObj);
        EXPECT_EQ(x.sprNoteBoss, y.sprNoteBoss);
        EXPECT_EQ(x.sprNoteButton, y.sprNoteButton);
        EXPECT_EQ(x.sprNoteObjPress, y.sprNoteObjPress);
        EXPECT_EQ(x.sprNoteConfirm, y.sprNoteConfirm);
        EXPECT_EQ(x.sprSplash, y.sprSplash);
        EXPECT_EQ(x.sprLanePad, y.sprLanePad);
        EXPECT_EQ(x.sprNoteHold, y.sprNoteHold);
        EXPECT_EQ(x.sprNoteHoldEnd, y.sprNoteHoldEnd);
        EXPECT_EQ(x.sprNoteHoldClick, y.sprNoteHoldClick);
        EXPECT_EQ(x.sprNoteHoldEndClick, y.sprNoteHoldEndClick);
        EXPECT_EQ(x.sprNoteBossHold, y.sprNoteBossHold);
        EXPECT_EQ(x.sprNoteBossHoldEnd, y.sprNoteBossHoldEnd);
        EXPECT_EQ(x.light.r, y.light.r);
        EXPECT_EQ(x.dark.b, y.dark.b);
        EXPECT_EQ(x.receptorRotation, y.receptorRotation);
    }
    EXPECT_EQ(a.opponentTint.r, b.opponentTint.r);
    EXPECT_EQ(a.opponentTint.a, b.opponentTint.a);
}

// The build's skin catalogue and art, a fresh profile.
class NoteSkinCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        CustomPlayerPrefs::SetStore(&store_);
        Engine::Resources::SetRoot({});
        // Dropped after the root is set, so the next read loads the catalogue from this root and
        // not from one an earlier test used.
        DataSkin::asset.Reset();
    }
    void TearDown() override {
        Engine::Resources::SetRoot({});
        DataSkin::asset.Reset();
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }
    Engine::MemoryStore store_;
};

TEST_F(NoteSkinCatalogue, FreshProfilePlaysTheDefaultSet) {
    ExpectSameArt(NoteSkin::Current(), NoteSkin::Default());
    EXPECT_EQ(NoteSkin::Current().Group(1).sprNoteObj, "art/gameplay/note_down.svg");
}

TEST_F(NoteSkinCatalogue, EquippedSkinGivesItsOwnArt) {
    const int candy = DataSkin::GetIdByName("candy", SkinFor::arrow);
    // Stops here if the name gives no id above 1, since the paths below hold only for this skin.
    ASSERT_GT(candy, 1);
    VariableSystem::SetIdSkinArrowUsing(candy);
    const NoteSkin skin = NoteSkin::Current();
    EXPECT_EQ(skin.Group(2).sprNoteObj, "art/skins/arrow/candy/note_up.svg");
    EXPECT_EQ(skin.Group(3).sprNoteHoldEndClick, "art/skins/arrow/candy/hold_end_right_pressed.svg");
    EXPECT_EQ(skin.Group(0).sprNoteBoss, "art/skins/arrow/candy/note_left_opponent.svg");
    EXPECT_EQ(skin.opponentTint.g, 1.0f) << "its own opponent notes are not dimmed";
    ExpectSameArt(NoteSkin::FromCatalogue(candy), skin);
}

TEST_F(NoteSkinCatalogue, BrokenChoiceFallsBackToTheDefaultSet) {
    // The catalogue has 5 arrow skins, as checked below, and 99 is an id that none of them answers
    // to.
    VariableSystem::SetIdSkinArrowUsing(99);
    ExpectSameArt(NoteSkin::Current(), NoteSkin::Default());

    // The catalogue was read with the art; the art is gone by the time the session starts.
    VariableSystem::SetIdSkinArrowUsing(DataSkin::GetIdByName("pixel", SkinFor::arrow));
    // Makes sure the catalogue is loaded before the root moves to an empty folder, so the chosen
    // id stays known and only its art is missing.
    ASSERT_EQ(DataSkin::Count(SkinFor::arrow), 5);
    TempFolder empty;
    Engine::Resources::SetRoot(empty.path());
    ExpectSameArt(NoteSkin::Current(), NoteSkin::Default());
}

}  // namespace
