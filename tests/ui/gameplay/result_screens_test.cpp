// Every result screen drawn for real on a phone of each shape (9:16 and 9:19.5): each button of the open
// screen lies inside the screen and clear of the others. With QUAVERA_SHOT_DIR set, each screen is also
// written there as a PNG (how the screenshots of the pause, win, multiplier, lose and revive screens are
// made for a look).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Resources.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "state/StoryMode.h"
#include "tests/ui/gameplay/OverlayWorld.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelNextSong.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelRevive.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/WinFreeMode.h"
#include "ui/gameplay/WinStoryMode.h"

using namespace OverlayTest;
using namespace Quavera::UI;

namespace {

// The overlay world drawn by the real software renderer at a phone's size.
class DrawnWorld {
public:
    // A failed Open() leaves both platform and w null, so a test must check platform before it
    // touches w. The world is built second because it takes a pointer to the platform's renderer.
    DrawnWorld(int width, int height, NameMode mode) {
        Engine::PlatformOptions po;
        po.headless = true;
        po.width = width;
        po.height = height;
        po.fontDir = (Engine::Resources::Root() / "fonts").string();
        platform = Engine::SdlPlatform::Open(po);
        if (!platform) return;
        w = std::make_unique<OverlayWorld>(
            OverlayWorld::Options{.musicSeconds = 30, .mode = mode, .render = &platform->render()});
        w->services.pipeline().SetDrawing(false);  // only the frames shot are drawn
    }
    // In the same units as Button canvasRect(), so the two can be compared directly whatever the
    // pixel size of the screen.
    Engine::Vec2 canvasSize() { return w->manager().gameObject().GetComponent<Engine::Canvas>()->size(); }
    // Moves the world on by one step, since the picture is made by stepping with drawing on. The
    // frame is drawn even when no folder is set, so the renderer runs over each screen in an
    // ordinary test run too.
    void Shoot(const std::string& name) {
        w->services.pipeline().SetDrawing(true);
        w->Step();
        w->services.pipeline().SetDrawing(false);
        const char* dir = std::getenv("QUAVERA_SHOT_DIR");
        if (!dir) return;
        // The height goes into the file name because the shapes share one width: "pause" becomes
        // pause_1920.png and pause_2340.png, and neither overwrites the other.
        const auto size = platform->render().height();
        platform->render().SavePng((std::filesystem::path(dir) / (name + "_" + std::to_string(size) + ".png")).string());
    }

    // Declared before w, so it is destroyed after it: the world holds a raw pointer to this
    // platform's renderer.
    std::unique_ptr<Engine::Platform> platform;
    std::unique_ptr<OverlayWorld> w;
};

// The open screen's buttons: inside the canvas and clear of each other.
void ExpectButtonsFit(DrawnWorld& d, Engine::GameObject& screen, const std::string& what) {
    std::vector<Engine::Button*> buttons;
    screen.GetComponentsInChildren(buttons);
    const Engine::Vec2 size = d.canvasSize();
    std::vector<Engine::Rect> shown;
    for (Engine::Button* b : buttons) {
        // Buttons under a switched-off parent are skipped too, as they may lie over the visible
        // ones without harm.
        if (!b->gameObject().activeInHierarchy()) continue;
        const Engine::Rect r = b->rectTransform().canvasRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.x && r.y + r.h <= size.y)
            << what << "." << b->gameObject().name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // Each button is compared with those accepted before it, so each pair is checked once. Two
        // buttons that only share an edge have an intersection of zero area and pass.
        for (const Engine::Rect& o : shown)
            EXPECT_LE(r.Intersect(o).w * r.Intersect(o).h, 0.0f) << what << "." << b->gameObject().name << " overlaps";
        shown.push_back(r);
    }
    // Without this, a screen that never opened would pass, as the loop would have nothing to
    // check.
    EXPECT_FALSE(shown.empty()) << what << " shows no button";
}

struct Shape {
    int width, height;
};
// Heights must differ, as Shoot() tells the shapes apart by height alone.
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2340}};

TEST(ResultScreens, PauseAndReviveFitEveryPhoneShape) {
    for (const Shape& s : kShapes) {
        DrawnWorld d(s.width, s.height, NameMode::FreeMode);
        // The skip returns from the whole test, so d.w is not dereferenced when it is null.
        if (!d.platform) GTEST_SKIP() << "no software renderer here";
        OverlayWorld& w = *d.w;
        w.StepUntilPlay();
        w.StepSeconds(2);
        w.manager().OnClickShowPause();
        w.StepSeconds(0.3);
        ExpectButtonsFit(d, w.manager().panelPause->gameObject(), "PanelPause");
        d.Shoot("pause");
        w.manager().panelPause->OnClickContinue();
        // Part way through the countdown that Continue starts; the 3 seconds after the shot bring
        // the total to 4.5 before the song is paused again.
        w.StepSeconds(1.5);
        d.Shoot("pause_countdown");
        w.StepSeconds(3);
        w.song().PauseSong();
        w.manager().ShowPanelRevive();
        // Tied to the panel's own timeShow, so the shot stays about halfway through it if that
        // value changes: a timeShow of 5 would wait 2.7 seconds.
        w.StepSeconds(w.manager().panelRevive->timeShow * 0.5 + 0.2);
        ExpectButtonsFit(d, w.manager().panelRevive->gameObject(), "PanelRevive");
        d.Shoot("revive");
    }
}

TEST(ResultScreens, WinMultiplierSheetAndLoseFitEveryPhoneShape) {
    for (const Shape& s : kShapes) {
        DrawnWorld d(s.width, s.height, NameMode::FreeMode);
        if (!d.platform) GTEST_SKIP() << "no software renderer here";
        OverlayWorld& w = *d.w;
        VariableSystem::SetStoreCoin(1280);
        // Nothing is pressed here: the 30-second song runs until the win panel shows, with 60
        // seconds as the limit. The assert stops the test there, as the steps below need that
        // panel open.
        ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelWin->isShowing(); }, 60));
        VariableSystem::SetTotalScore(1210);
        VariableSystem::SetTotalCombo(110);
        VariableSystem::SetRatioRatingTMP(96);
        w.manager().panelWin->Show();  // again, with a fuller score
        w.StepSeconds(1.3);
        PanelLuckyCoin& lucky = *w.manager().panelWin->panelLuckyCoin.get();
        ExpectButtonsFit(d, lucky.gameObject(), "PanelLuckyCoin");
        d.Shoot("multiplier");
        // Leaving the multiplier leads on to the win sheet, which is measured 5 seconds later in
        // two waits, with a shot of the paid state between them.
        lucky.OnClickBack();
        w.StepSeconds(0.5);
        d.Shoot("multiplier_paid");
        w.StepSeconds(4.5);
        ExpectButtonsFit(d, w.manager().panelWin->winFreeMode->gameObject(), "WinFreeMode");
        d.Shoot("win");

        // The win panel is switched off by hand, so that it is not in the picture of the lose
        // screen.
        w.manager().panelWin->gameObject().SetActive(false);
        // Set before ShowLose(), so the lose screen opens with these lower figures and not with
        // those of the win.
        VariableSystem::SetTotalScore(420);
        VariableSystem::SetTotalCombo(37);
        VariableSystem::SetRatioRatingTMP(58);
        w.manager().ShowLose();
        w.StepSeconds(3.5);
        ExpectButtonsFit(d, w.manager().panelLose->gameObject(), "PanelLose");
        d.Shoot("lose");

        PanelBase& luckyRetry = *w.manager().panelLose->popupRevive.get();
        luckyRetry.Show();
        w.StepSeconds(0.3);
        ExpectButtonsFit(d, luckyRetry.gameObject(), "PopupLuckyRetry");
        d.Shoot("lucky_retry");
    }
}

TEST(ResultScreens, StorySheetAndNextSongFitEveryPhoneShape) {
    const auto& weeks = Quavera::Data::StoryMode::GetListSongConfig();
    // Also guards the weeks[0] reads below, which need at least one week.
    if (weeks.empty()) GTEST_SKIP() << "no story catalogue";
    for (const Shape& s : kShapes) {
        DrawnWorld d(s.width, s.height, NameMode::StoryMode);
        if (!d.platform) GTEST_SKIP() << "no software renderer here";
        OverlayWorld& w = *d.w;
        w.StepUntilPlay();
        // The same week as weeks[0], whose songs get their scores below and whose length the row
        // count is checked against.
        VariableSystem::SetCurrentWeek(0);
        int score = 900;
        // The score is raised before it is stored, so the songs get 1030, 1160, 1290 and so on, a
        // different number for each.
        for (const SongInfor& song : weeks[0].listSongStoryMode) Quavera::Data::StoryMode::SetRunScore(song.nameSong, score += 130);
        w.manager().ShowNextSong();
        w.StepSeconds(1.2);
        ExpectButtonsFit(d, w.manager().panelNextSong->gameObject(), "PanelNextSong");
        d.Shoot("next_song");
        w.manager().panelNextSong->gameObject().SetActive(false);
        // The win is shown by a direct call on top of the stored run scores, so no song of the
        // week has to be played to its end.
        w.manager().ShowWin();
        w.StepSeconds(1.2);
        w.manager().panelWin->panelLuckyCoin->OnClickBack();
        w.StepSeconds(5.5);
        WinStoryMode& sheet = *w.manager().panelWin->winStoryMode.get();
        // Asserted before the rows are read, since the sheet opens only some time after the
        // multiplier panel is left.
        ASSERT_TRUE(sheet.isShowing());
        EXPECT_EQ(sheet.rows.size(), weeks[0].listSongStoryMode.size() + 1) << "a row per song and the total";
        ExpectButtonsFit(d, sheet.gameObject(), "WinStoryMode");
        d.Shoot("win_story");
    }
}

}  // namespace
