/*
 * Drives the story week list through the home scene and compares what is on screen with what gets
 * stored. A test prepares the profile first (unlocked songs, hearts, stale run values), then opens
 * the list, presses widgets by path or calls a page directly, and finally reads labels, panels,
 * the active scene and VariableSystem. Checks on a scene change come after a frame, while stored
 * values are read right after the press. The profile outlives a scene load inside a test, so later
 * steps see what earlier ones left. A second fixture swaps the data folder for a temporary one
 * with its own week catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/AsciiLower.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/gameplay/PanelNextSong.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/home/ElementListSongStoryMode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/SceneHome.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::Data::AsciiLower;
using Quavera::Data::StoryMode;
using Quavera::UI::HomeUI::ElementListSongStoryMode;
using Quavera::UI::HomeUI::PopupListSongStoryMode;
using Quavera::UI::HomeUI::UIHomeManager;

// The ASSERT leaves only this helper when the song is not in the free mode catalogue. The test is
// marked failed but goes on with the song still locked, so later expectations may fail as a
// consequence.
void Unlock(const std::string& song) {
    const FreeModeConfig* config = Quavera::Data::FreeMode::GetSongByName(song);
    ASSERT_NE(config, nullptr) << song;
    config->SetIsUnlock(true);
}

// The real home scene with its story list; the gameplay scene is an empty stand-in. Weeks are the shipped
// catalogue's: week 1 (id 0) is open on a fresh profile, week 2 (id 1) waits for velour-lounge-hour and
// ghost-train-strut.
class StoryListTest : public ::testing::Test {
protected:
    // The members touched here besides home are static and would carry over from one test to the
    // next, so they are set before any scene loads. The body runs after home is built, which
    // RegisterHomeScenes needs.
    StoryListTest() {
        home.RegisterHomeScenes();
        UIHomeManager::latestVersion.clear();
        Engine::Device::isReachable = nullptr;
        StoryMode::ConnectWeekOrder();
    }
    // The provider is static too, so it is emptied here and cannot be called by a test that runs
    // after this fixture is gone.
    ~StoryListTest() override { VariableSystem::SetStoryWeeksProvider({}); }

    // A fresh home scene, then its story button.
    PopupListSongStoryMode* OpenList() {
        // Loading again replaces the scene, so a loop that calls OpenList gets new pages each
        // round while hearts, scores and unlocks stay in the profile. A list pointer from an
        // earlier call must not be used after this.
        home.world.LoadScene("SceneHome");
        home.Frames(2);
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function
        // returning void. The result may therefore be null, and a test that dereferences it checks
        // it first.
        EXPECT_TRUE(Engine::UiSystem::Click(home.world, "btnStoryMode"));
        home.Frames(30);  // the strip's slide
        return home.Find<PopupListSongStoryMode>("PopupListSongStoryMode");
    }
    // A widget of week idWeek's page: "btnPlay", "objDifficul/btnNextDifficul".
    bool Press(int idWeek, const std::string& widget) {
        // The page is addressed by week id and not by its place in the strip, so the same call
        // works after weeks have been reordered. The result is that of the click: true when a
        // button took it.
        return Engine::UiSystem::Click(home.world,
                                       ElementListSongStoryMode::ObjectName(idWeek) + "/objCard/" + widget);
    }
    std::string Label(int idWeek, const std::string& text) {
        return home.TextOf(ElementListSongStoryMode::ObjectName(idWeek) + "/objCard/" + text);
    }
    bool Shown(int idWeek, const std::string& widget) {
        // False covers both an object that does not exist and one that is hidden, by its own
        // switch or by a parent's. True needs the whole chain above the widget to be active.
        Engine::GameObject* g = Engine::UiSystem::FindByPath(
            home.world, ElementListSongStoryMode::ObjectName(idWeek) + "/objCard/" + widget);
        return g && g->activeInHierarchy();
    }
    std::string Scene() { return home.world.activeScene().name(); }
    // Week ids in strip order, first page first. The position in this vector is what countClick
    // counts, while the value is what Press, Label and Shown take.
    std::vector<int> StripWeeks(const PopupListSongStoryMode& list) {
        std::vector<int> weeks;
        for (const auto& page : list.listElementSong) weeks.push_back(page->idWeek);
        return weeks;
    }

    // Owns the world, the store, the input and the recorded video requests for one test. gtest
    // builds a new fixture for each test, so each starts from its own profile.
    HomeTest::HomeWorld home;
};

TEST_F(StoryListTest, TheStoryButtonOpensTheListOverTheMenuAndBackReturns) {
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(home.OpenPanels(), "PopupListSongStoryMode");
    EXPECT_EQ(static_cast<int>(list->listElementSong.size()), StoryMode::Count());
    EXPECT_EQ(Label(0, "txtNameSong"), "WEEK 1");
    EXPECT_EQ(Label(8, "txtNameSong"), "VS. DJ VOLT") << "an extra week is named by its boss";
    EXPECT_EQ(Label(0, "imgBossPlate/txtNameBoss"), "BOSS: DJ VOLT");
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnBackHome"));
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PanelHomeUI");

    // The back key does the same.
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnStoryMode"));
    // Checked without a frame in between, and in the scene that is already loaded: the list has to
    // open a second time after having been closed.
    EXPECT_EQ(home.OpenPanels(), "PopupListSongStoryMode");
    EXPECT_TRUE(home.ui->Back());
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PanelHomeUI");
    EXPECT_FALSE(home.ui->Back()) << "nothing of the list is left on the back key";
}

// With only velour-lounge-hour unlocked, week id 1 still lacks its third song, ghost-train-strut.
// One missing song is enough to swap Play and the difficulty row for Try and the notice.
TEST_F(StoryListTest, APageShowsItsLocksAndEitherPlayOrTry) {
    Unlock("velour-lounge-hour");
    OpenList();
    struct Case {
        int week;
        bool playable;
        std::vector<bool> locked;
    };
    for (const Case& c :
         std::vector<Case>{{0, true, {false, false, false}}, {1, false, {false, false, true}}}) {
        // The rows in the path count from 1 and the vector from 0, so the locked third song of
        // week id 1 is i = 2 and is looked up as txtNameSongContent[3].
        for (size_t i = 0; i < c.locked.size(); ++i)
            EXPECT_EQ(Shown(c.week, "objListSong/txtNameSongContent[" + std::to_string(i + 1) + "]/imgLock"),
                      c.locked[i])
                << "week " << c.week << " song " << i;
        EXPECT_EQ(Shown(c.week, "btnPlay"), c.playable) << c.week;
        EXPECT_EQ(Shown(c.week, "objDifficul"), c.playable) << c.week;
        EXPECT_EQ(Shown(c.week, "btnTry"), !c.playable) << c.week;
        EXPECT_EQ(Shown(c.week, "txtNoti"), !c.playable) << c.week;
    }
}

// The difficulty is a ring of three that starts on Easy: up goes Easy, Normal, Hard, Easy and down
// runs the other way. For {up, down, down} that gives Normal, Easy, Hard.
TEST_F(StoryListTest, DifficultyStepsBothWaysAndPlayStartsTheRunOnTheLabelShown) {
    struct Case {
        std::vector<const char*> presses;
        TypePlay expected;
        const char* label;
    };
    const char* up = "objDifficul/btnNextDifficul";
    const char* down = "objDifficul/btnBackDifficul";
    const std::vector<Case> cases{{{}, TypePlay::Easy, "EASY"},
                                  {{up}, TypePlay::Normal, "NORMAL"},
                                  {{up, up}, TypePlay::Hard, "HARD"},
                                  {{up, up, up}, TypePlay::Easy, "EASY"},
                                  {{down}, TypePlay::Hard, "HARD"},
                                  {{down, down}, TypePlay::Normal, "NORMAL"},
                                  {{up, down, down}, TypePlay::Hard, "HARD"}};
    const auto& week = StoryMode::GetListSongConfig()[0];
    for (const Case& c : cases) {
        // Each value differs from what Play should leave behind (2 hearts, score 0, song 0, week
        // 0), so a field that Play forgot to write shows up. Setting them inside the loop also
        // undoes the previous case.
        VariableSystem::SetStoreHeart(3);
        VariableSystem::SetTotalScore(4321);
        VariableSystem::SetCurrentSong(2);
        VariableSystem::SetCurrentWeek(5);
        // Opening the list puts the week back on Easy, so each case counts its presses from the
        // same start whatever the case before it ended on.
        OpenList();
        for (const char* press : c.presses) ASSERT_TRUE(Press(0, press));
        EXPECT_EQ(Label(0, "objDifficul/txtDifficul"), c.label);
        ASSERT_TRUE(Press(0, "btnPlay"));
        // The heart is taken and the run is written during the press itself. Only the scene is
        // looked at after the frame further down.
        EXPECT_EQ(VariableSystem::StoreHeart(), 2);
        EXPECT_EQ(VariableSystem::TypeMode(), NameMode::StoryMode);
        EXPECT_EQ(VariableSystem::TypePlay(), c.expected) << c.label;
        // The catalogue's spelling is lowered before it is stored, and the song id is then looked
        // up from that stored name, so both sides of these checks need the lower-case form.
        EXPECT_EQ(VariableSystem::NameSong(), AsciiLower(week.listSongStoryMode[0].nameSong));
        EXPECT_EQ(VariableSystem::IDSong(),
                  Quavera::Data::DataSong::GetIdByNameSong(VariableSystem::NameSong()));
        EXPECT_EQ(VariableSystem::IdBoss(), Quavera::Data::DataBoss::GetIDByNameBoss(week.listNameBoss[0]));
        EXPECT_EQ(VariableSystem::CurrentWeek(), 0);
        EXPECT_EQ(VariableSystem::CurrentSong(), 0);
        EXPECT_EQ(VariableSystem::TotalScore(), 0) << "a run adds up from nothing";
        for (int i = 0; i < static_cast<int>(week.listSongStoryMode.size()); ++i)
            EXPECT_EQ(StoryMode::GetTypePlay(0, i), c.expected)
                << "song " << i << " plays at the week's difficulty";
        home.Frame();
        EXPECT_EQ(Scene(), "SceneGameplay");
    }
}

TEST_F(StoryListTest, OpeningTheListPutsEveryWeekBackOnEasy) {
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    // Only the first song of each week is set, because the page takes its difficulty label from
    // song 0. The check after opening reads the same slot.
    for (int w = 0; w < StoryMode::Count(); ++w) StoryMode::SetTypePlay(w, 0, TypePlay::Hard);
    OpenList();
    for (int w = 0; w < StoryMode::Count(); ++w) EXPECT_EQ(StoryMode::GetTypePlay(w, 0), TypePlay::Easy) << w;
    EXPECT_EQ(Label(0, "objDifficul/txtDifficul"), "EASY");
}

TEST_F(StoryListTest, ARefreshedPageShowsTheStoredDifficultySoPlayNeverSurprises) {
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    ElementListSongStoryMode* page = list->Page(0);
    ASSERT_NE(page, nullptr);
    // Changes the stored value behind the open page's back. The label is now out of date, and
    // either of the two refresh calls has to bring it in line.
    StoryMode::SetTypePlay(0, 0, TypePlay::Hard);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be deduced.
    for (auto refresh : {+[](ElementListSongStoryMode& p) { p.InitSong(false); },
                         +[](ElementListSongStoryMode& p) { p.ConfigButton(); }}) {
        // A wrong text is put back before each refresh. Otherwise ConfigButton would pass on the
        // HARD that InitSong had just written.
        page->txtDifficul->SetText("NORMAL");
        refresh(*page);
        EXPECT_EQ(Label(0, "objDifficul/txtDifficul"), "HARD");
    }
    ASSERT_TRUE(Press(0, "btnPlay"));
    EXPECT_EQ(VariableSystem::TypePlay(), TypePlay::Hard);
}

TEST_F(StoryListTest, PlayWithNoHeartWritesTheWeekButNotTheModeNorTheDifficulty) {
    // The stored mode of difficulty, week and song are set to values the press would change, so
    // the checks below can tell which of them were written before the heart check stopped the run:
    // week 6 and song 2 become 0, Normal stays.
    VariableSystem::SetStoreHeart(0);
    VariableSystem::SetTypePlay(TypePlay::Normal);
    VariableSystem::SetCurrentWeek(6);
    VariableSystem::SetCurrentSong(2);
    OpenList();
    ASSERT_TRUE(Press(0, "objDifficul/btnBackDifficul"));  // Hard
    ASSERT_TRUE(Press(0, "btnPlay"));
    home.Frame();
    EXPECT_EQ(Scene(), "SceneHome");
    EXPECT_EQ(home.OpenPanels(), "PopupListSongStoryMode PopupGetHeart");
    EXPECT_EQ(VariableSystem::CurrentWeek(), 0);
    EXPECT_EQ(VariableSystem::CurrentSong(), 0);
    EXPECT_EQ(VariableSystem::TypePlay(), TypePlay::Normal);
    EXPECT_EQ(StoryMode::GetTypePlay(0, 1), TypePlay::Normal) << "the week's other songs keep theirs";

    // A heart from the popup's video is only a heart: the player presses Play again.
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnWatch"));
    ASSERT_EQ(home.requests->size(), 1u);
    home.requests->at(0).answer(true);
    home.Frame();
    EXPECT_EQ(Scene(), "SceneHome");
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    // No difficulty button was pressed again, so Hard here shows that the choice made before the
    // popup survived both the refused press and the video.
    ASSERT_TRUE(Press(0, "btnPlay"));
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_EQ(VariableSystem::TypePlay(), TypePlay::Hard);
    home.Frame();
    EXPECT_EQ(Scene(), "SceneGameplay");
}

// Both cases start with 3 hearts. A video that is broken off leaves 3 and stays at home; a
// completed one spends one, leaving 2, and starts the locked week.
TEST_F(StoryListTest, TryPlaysALockedWeekOnlyAfterACompletedVideoAndSpendsAHeart) {
    struct Case {
        bool completed;
        const char* scene;
        int hearts;
    };
    for (const Case& c : {Case{false, "SceneHome", 3}, Case{true, "SceneGameplay", 2}}) {
        // The recorded requests outlive the scene, so they are emptied to make the size checks
        // count this round alone.
        home.requests->clear();
        VariableSystem::SetStoreHeart(3);
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        OpenList();
        ASSERT_TRUE(Press(1, "btnTry"));
        ASSERT_EQ(home.requests->size(), 1u);
        EXPECT_EQ(home.requests->at(0).where, "TrySongStoryMode");
        EXPECT_EQ(home.requests->at(0).level, 0);
        // The button still takes the second click, hence true, but no second request may come out
        // of it while the first is unanswered.
        EXPECT_TRUE(Press(1, "btnTry"));
        EXPECT_EQ(home.requests->size(), 1u) << "one video at a time";
        home.requests->at(0).answer(c.completed);
        home.Frame();
        EXPECT_EQ(Scene(), c.scene) << c.completed;
        EXPECT_EQ(VariableSystem::StoreHeart(), c.hearts) << c.completed;
        if (c.completed) {
            EXPECT_EQ(VariableSystem::CurrentWeek(), 1);
            EXPECT_EQ(VariableSystem::TypeMode(), NameMode::StoryMode);
            EXPECT_EQ(VariableSystem::NameSong(), "velvet-lagoon");
        }
    }
}

// The heart is checked before the video is asked for, so a player without one is never made to
// watch a video for a run that could not start.
TEST_F(StoryListTest, TryWithNoHeartOpensTheHeartPopupAndAsksNoVideo) {
    VariableSystem::SetStoreHeart(0);
    OpenList();
    ASSERT_TRUE(Press(1, "btnTry"));
    EXPECT_TRUE(home.requests->empty());
    EXPECT_EQ(home.OpenPanels(), "PopupListSongStoryMode PopupGetHeart");
}

TEST_F(StoryListTest, PagingStopsAtBothEndsAndDimsTheButtonThere) {
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    const int last = static_cast<int>(list->listElementSong.size()) - 1;
    // The dimming is read from the alpha of the image on the button's first child, not from the
    // button's own image. That child has to stay first for this lookup to hold.
    auto dimmed = [](Engine::Button* b) {
        return b->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>()->color.a < 0.5f;
    };
    EXPECT_EQ(list->countClick, 0);
    EXPECT_FALSE(list->btnBack->interactable);
    EXPECT_TRUE(dimmed(list->btnBack.get()));
    EXPECT_FALSE(Engine::UiSystem::Click(home.world, "PopupListSongStoryMode/objViewport/btnBack"));
    // Calling the handler directly gets round the disabled button, so this tests the handler's own
    // lower bound. The call with 1 after the loop does the same for the upper one.
    list->OnClickTransformListSong(-1);
    EXPECT_EQ(list->countClick, 0) << "nothing before the first page";

    for (int page = 1; page <= last; ++page) {
        ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnNext")) << page;
        // Waits for the slide to end, with a little to spare, before the position is read. Pages
        // are 1080 units wide, so page 2 must rest at exactly -2160.
        home.Seconds(PopupListSongStoryMode::kPageSeconds + 0.05);
        EXPECT_EQ(list->countClick, page);
        EXPECT_FLOAT_EQ(list->parentList->anchoredPosition.x, -1080.0f * static_cast<float>(page));
        EXPECT_TRUE(list->btnBack->interactable);
        EXPECT_EQ(list->btnNext->interactable, page < last) << page;
    }
    EXPECT_TRUE(dimmed(list->btnNext.get()));
    list->OnClickTransformListSong(1);
    EXPECT_EQ(list->countClick, last) << "nothing after the last page";
    EXPECT_EQ(list->typeClick, 1);
}

// A quarter of the 1080 wide page is 270. The cases run on from each other: -400 goes from page 0
// to 1, -150 is too short and stays, 400 returns to 0, 300 is long enough but has no page before
// it, and -300 goes to 1 again. Changing their order changes the expected pages.
TEST_F(StoryListTest, ASwipePastAQuarterPagePagesAndAShortOneSnapsBack) {
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    struct Case {
        float dx;
        int page;
    };
    // A drag starts on the card, away from its buttons, and moves in small steps as a finger does.
    for (const Case& c : std::vector<Case>{{-400, 1}, {-150, 1}, {400, 0}, {300, 0}, {-300, 1}}) {
        const Engine::Vec2 from{540, 1000};
        home.Down(from);
        // Ten equal moves, so -400 arrives as steps of 40. The release then happens at the point
        // of the last move and adds no distance.
        for (int step = 1; step <= 10; ++step)
            home.MoveTo({from.x + c.dx * static_cast<float>(step) / 10, from.y});
        home.Up({from.x + c.dx, from.y});
        home.Seconds(PopupListSongStoryMode::kPageSeconds + 0.05);
        EXPECT_EQ(list->countClick, c.page) << c.dx;
        EXPECT_FLOAT_EQ(list->parentList->anchoredPosition.x, -1080.0f * static_cast<float>(c.page)) << c.dx;
    }
    // A new profile has full hearts and Play costs one, so a full count proves that no drag ended
    // as a press on the button.
    EXPECT_EQ(VariableSystem::StoreHeart(), VariableSystem::MaxHeart()) << "no swipe pressed Play";

    // The mouse wheel over the page: towards the user is next, away is back.
    for (const Case& c : std::vector<Case>{{-1, 2}, {1, 1}}) {
        // The pointer is placed over the page before the wheel turns, in pixels converted from
        // canvas units. The swipes ended on page 1, so -1 leads to page 2 and 1 leads back. The dx
        // field serves as the vertical wheel amount here.
        home.input.PushMouseMove(home.canvas->ToPixels({540, 1000}));
        home.input.PushWheel({0, c.dx});
        home.Seconds(PopupListSongStoryMode::kPageSeconds + 0.05);
        EXPECT_EQ(list->countClick, c.page) << "wheel " << c.dx;
    }
}

TEST_F(StoryListTest, WeeksBroughtForwardComeFirstAndTheListOpensOnTheNewestWithANewSong) {
    // Week 2 (id 1) was brought forward with a new song, then week 3 (id 2) without one.
    for (const char* song : {"velour-lounge-hour", "ghost-train-strut", "lantern-hollow", "lilac-neon-drive"})
        Unlock(song);
    // A week is brought forward through the name of one of its songs, and the latest entry goes to
    // the front. The two calls thus give week ids 2, 1, then the untouched weeks in catalogue
    // order.
    VariableSystem::SetListIDWeekSort("velour-lounge-hour");
    VariableSystem::SetListIDWeekSort("lantern-hollow");
    VariableSystem::SetUnlockAllSongStoryMode("velour-lounge-hour", 1);
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::vector<int> expected{2, 1, 0};
    for (int w = 3; w < StoryMode::Count(); ++w) expected.push_back(w);
    EXPECT_EQ(StripWeeks(*list), expected);
    // This is a place in the strip and not a week id: id 2 sits at 0 without a new song, so the
    // list opens on place 1, where id 1 has one.
    EXPECT_EQ(list->countClick, 1);
    EXPECT_FLOAT_EQ(list->parentList->anchoredPosition.x, -1080.0f) << "placed there at once";
    EXPECT_TRUE(Shown(1, "imgNoti"));
    EXPECT_FALSE(Shown(2, "imgNoti"));
    EXPECT_FALSE(Shown(0, "imgNoti"));
}

TEST_F(StoryListTest, PlayingAWeekClearsItsNewSongs) {
    Unlock("velour-lounge-hour");
    Unlock("ghost-train-strut");
    // Must come after both unlocks, because a song is only noted when one of its weeks is already
    // open. The new-song flag belongs to the song, not to the week.
    ElementListSongStoryMode::NoteUnlockInFreeMode("ghost-train-strut");
    ASSERT_TRUE(ElementListSongStoryMode::HasNewSong(1));
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    // ghost-train-strut is a song of week 3 (id 2) too, which is still locked: it stays behind, unmarked.
    EXPECT_EQ(list->listElementSong.front()->idWeek, 1) << "the week that just opened comes first";
    EXPECT_EQ(list->countClick, 0);
    EXPECT_TRUE(Shown(1, "imgNoti"));
    EXPECT_FALSE(Shown(2, "imgNoti"));
    ASSERT_TRUE(Press(1, "btnPlay"));
    // ghost-train-strut is also a song of week 3 (id 2), so its flag is gone there too.
    for (int w = 0; w < StoryMode::Count(); ++w) EXPECT_FALSE(ElementListSongStoryMode::HasNewSong(w)) << w;
}

TEST_F(StoryListTest, AFreeModeUnlockMarksOnlySongsOfAnOpenStoryWeek) {
    struct Case {
        const char* song;
        bool unlockFirst;  // unlock velour-lounge-hour first, which opens week 2 with ghost-train-strut
        bool flagged;
        const char* order;
    };
    const Case cases[] = {
        {"ghost-train-strut", false, false, ""},  // its week still waits for velour-lounge-hour
        {"ghost-train-strut", true, true, "ghost-train-strut"},
        {"no-such-song", true, false, ""},  // in no week: nothing, not week 1's flag either
    };
    for (const Case& c : cases) {
        // Drops the unlocks, flags and order left by the previous row. Otherwise the second row's
        // open week would make the third start from a different profile.
        home.store.DeleteAll();
        Unlock("ghost-train-strut");
        if (c.unlockFirst) Unlock("velour-lounge-hour");
        // Noted twice on purpose: the stored order must hold the name once, and the flag must stay
        // set.
        ElementListSongStoryMode::NoteUnlockInFreeMode(c.song);
        ElementListSongStoryMode::NoteUnlockInFreeMode(c.song);
        EXPECT_EQ(VariableSystem::GetUnlockAllSongStoryMode(c.song), c.flagged) << c.song;
        EXPECT_EQ(home.store.GetString(VariableSystem::SuffixedKey("_WeekSort"), ""), c.order)
            << c.song << ": appended once, and only for a story song";
        // ghost-train-strut belongs to week ids 1 and 2, so its one flag shows in both, although
        // id 2 is still locked.
        for (int w = 0; w < StoryMode::Count(); ++w)
            EXPECT_EQ(ElementListSongStoryMode::HasNewSong(w), c.flagged && (w == 1 || w == 2))
                << c.song << " " << w;
    }
}

TEST_F(StoryListTest, AWeekWithoutSongsCannotBePlayedOrTried) {
    home.world.LoadScene("SceneHome");
    home.Frames(2);
    // Discards what loading the scene logged, so that the search at the end of the test only sees
    // messages from this page.
    Engine::Log::TakeCaptured();
    auto& page = ElementListSongStoryMode::Create(home.root(), StoryMode::Count() + 3);
    EXPECT_TRUE(page.idSong.empty());
    EXPECT_FALSE(page.isUnLock);
    EXPECT_FALSE(page.btnPlay->gameObject().activeSelf());
    EXPECT_FALSE(page.btnTry->gameObject().activeSelf());
    // Both buttons are inactive and could not be clicked, so the handlers are called directly.
    // They must refuse by themselves: no heart spent, no video asked for, no scene change.
    page.OnClickPlay();
    page.OnClickTry();
    home.Frame();
    EXPECT_EQ(Scene(), "SceneHome");
    EXPECT_EQ(VariableSystem::StoreHeart(), VariableSystem::MaxHeart());
    EXPECT_TRUE(home.requests->empty());
    EXPECT_NE(Engine::Log::TakeCaptured().find("cannot be played"), std::string::npos);
}

TEST_F(StoryListTest, TheRunPlayContinuesThroughTheNextSongCountdownAndItsScoresAddUp) {
    VariableSystem::SetStoreHeart(2);
    OpenList();
    ASSERT_TRUE(Press(0, "objDifficul/btnNextDifficul"));  // Normal
    ASSERT_TRUE(Press(0, "btnPlay"));
    home.Frame();
    ASSERT_EQ(Scene(), "SceneGameplay");
    const auto& week = StoryMode::GetListSongConfig()[0];

    // What the gameplay scene does after each won song: the run score, the total and the best score.
    std::vector<int> scores{900, 2070, 2090};
    int total = 0;
    // Each round plays the part of a won song, and the countdown panel then moves the profile to
    // the next one, which the checks at the top of the following round confirm. The total grows
    // 900, 2970, 5060.
    for (size_t i = 0; i < week.listSongStoryMode.size(); ++i) {
        ASSERT_EQ(VariableSystem::CurrentSong(), static_cast<int>(i));
        ASSERT_EQ(VariableSystem::NameSong(), AsciiLower(week.listSongStoryMode[i].nameSong));
        EXPECT_EQ(VariableSystem::IdBoss(), Quavera::Data::DataBoss::GetIDByNameBoss(week.listNameBoss[i]));
        StoryMode::SetRunScore(VariableSystem::NameSong(), scores[i]);
        StoryMode::SetScoreSong(VariableSystem::NameSong(), scores[i], VariableSystem::TypePlay());
        total += scores[i];
        VariableSystem::SetTotalScore(VariableSystem::TotalScore() + scores[i]);
        // The last song has no next one, so no countdown is shown and CurrentSong stays on it for
        // the checks below.
        if (i + 1 == week.listSongStoryMode.size()) break;
        Engine::RectTransform& rect = Engine::UiFactory::CreateObject(home.world, "PanelNextSong", nullptr);
        auto& next = rect.gameObject().AddComponent<Quavera::UI::PanelNextSong>();
        next.Show();
        home.Seconds(next.timeCount + 1.5);
    }
    EXPECT_EQ(VariableSystem::StoreHeart(), 1) << "one heart for the whole week";
    EXPECT_EQ(VariableSystem::TotalScore(), total);
    EXPECT_EQ(Quavera::UI::PanelWin::StoryWeekScore(VariableSystem::CurrentWeek()), total);

    OpenList();
    EXPECT_EQ(Label(0, "txtScore"), "HIGH SCORE: " + std::to_string(total));
}

// The flag works once: loading home opens the list without a press on the button and clears the
// flag, so the next load shows the plain menu.
TEST_F(StoryListTest, ComingBackFromAStoryPlayWithTheListFlagReopensTheList) {
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    VariableSystem::SetShowListSong(true);
    home.world.LoadScene("SceneHome");
    home.Frames(2);
    EXPECT_FALSE(VariableSystem::ShowListSong());
    EXPECT_EQ(home.OpenPanels(), "PopupListSongStoryMode");
}

// A story catalogue of our own whose second week names only songs the game does not have.
class StoryListCatalogueTest : public StoryListTest {
protected:
    void SetUp() override {
        // The shipped root has to be read before Use changes it, since the other data files are
        // copied from there.
        const std::filesystem::path shipped = Engine::Resources::Root();
        for (const char* file :
             {"data/songs.json", "data/freemode.json", "data/bosses.json", "data/terms.json"}) {
            std::filesystem::create_directories((folder.path() / file).parent_path());
            std::filesystem::copy_file(shipped / file, folder.path() / file);
        }
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before Use makes it readable.
        std::ofstream(folder.path() / "data/storymode.json") << R"({"listSongConfig": [
            {"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["DjVolt"], "listSongStoryMode": [{"nameSong": "tutorial"}]},
            {"idWeek": 1, "typeSong": "Normal", "listNameBoss": ["Flicker"], "listSongStoryMode": [{"nameSong": "nowhere"}]},
            {"idWeek": 2, "typeSong": "Mod", "listNameBoss": ["NanaThunder"], "listSongStoryMode": [{"nameSong": "midnight-arcade"}]}]})";
        Use(folder.path());
    }
    // Runs before folder is destroyed, and drops the assets loaded from it so that the next test
    // does not see this catalogue.
    void TearDown() override { Use({}); }
    // The root changes first and the cached assets are reset after it, so whatever loads next
    // comes from the new folder. An asset left out here would keep its old content.
    void Use(const std::filesystem::path& root) {
        Engine::Resources::SetRoot(root);
        Quavera::Data::DataSong::asset.Reset();
        Quavera::Data::FreeMode::asset.Reset();
        Quavera::Data::DataBoss::asset.Reset();
        StoryMode::assetStoryMode.Reset();
        Localization::Reset();
    }
    TempFolder folder;
};

TEST_F(StoryListCatalogueTest, AWeekOfUnknownSongsIsLeftOutWithAWarning) {
    Engine::Log::TakeCaptured();
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(Engine::Log::TakeCaptured().find("nowhere"), std::string::npos);
    // The dropped week leaves no gap: the entry written with idWeek 2 closes up and becomes id 1,
    // which is why the checks below find Nana Thunder's week there.
    EXPECT_EQ(StripWeeks(*list), (std::vector<int>{0, 1}));
    EXPECT_EQ(Label(0, "txtNameSong"), "WEEK 1");
    EXPECT_EQ(Label(1, "txtNameSong"), "VS. NANA THUNDER");
    EXPECT_TRUE(Shown(1, "btnPlay"));
    ASSERT_TRUE(Press(1, "btnPlay"));
    EXPECT_EQ(VariableSystem::NameSong(), "midnight-arcade");
}

}  // namespace
