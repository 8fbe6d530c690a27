// The script runner: its file format, and scripts played against a small screen built here, through the
// same input and UI path as a finger.
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/app/BinaryRun.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "ui/common/PanelBase.h"

using Engine::Button;
using Engine::RectTransform;
using Engine::UiFactory;
using Kind = ScriptStep::Kind;

namespace {

// Tests the script runner at three levels: the parser from text to steps, scripts played
// in-process on a small UI world, and scripts given to the game binary. For the second, the
// ScriptScreen fixture builds the widgets, Play parses a script and runs frames until its runner
// finishes, and the buttons' listeners log their labels in a shared list that shows what was
// really pressed. For the third, the ScriptedBinary fixture supplies a scratch folder, and the
// tests judge the exit status and the JSON result on the last line of stdout. Steps are numbered
// from 0 throughout.
TEST(ScriptParse, ReadsEveryKindOfStep) {
    std::string error;
    const auto steps = ScriptRunner::Parse(R"([
        {"tap": "PanelPause.btnContinue"}, {"tap_at": [540, 1700.5]}, {"key": "escape"}, {"wait": 1.5},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}, {"wait_for": {"scene": "A"}},
        {"autoplay": false}, {"screenshot": "home.png"}, {"dump": "home.json"},
        {"expect": {"scene": "SceneHome", "panel": "PanelHomeUI", "coins": 250, "hearts": -1}}])",
                                           error);
    // The steps come back as an optional, so it must hold a value before it is dereferenced below.
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 10u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, Kind::Tap);
    EXPECT_EQ(s[0].text, "PanelPause.btnContinue");
    EXPECT_EQ(s[1].kind, Kind::TapAt);
    EXPECT_FLOAT_EQ(s[1].at.y, 1700.5f);
    // The script spells the key in lower case, while a later test writes Escape; both must give
    // the same key.
    EXPECT_EQ(s[2].key, Engine::Key::Escape);
    EXPECT_DOUBLE_EQ(s[3].seconds, 1.5);
    EXPECT_EQ(s[4].kind, Kind::WaitFor);
    EXPECT_EQ(s[4].scene, "SceneHome");
    EXPECT_EQ(s[4].panel, "PanelHomeUI");
    // The timeout of wait_for is kept in the same field as the length of a wait. The next step
    // gives none and gets the default.
    EXPECT_DOUBLE_EQ(s[4].seconds, 20);
    EXPECT_DOUBLE_EQ(s[5].seconds, ScriptRunner::kDefaultTimeout);
    // A field the script leaves out stays unset, which differs from a name that is empty.
    EXPECT_FALSE(s[5].panel);
    EXPECT_FALSE(s[6].on);
    EXPECT_EQ(s[7].kind, Kind::Screenshot);
    EXPECT_EQ(s[8].kind, Kind::Dump);
    EXPECT_EQ(s[9].coins, 250);
    EXPECT_EQ(s[9].hearts, -1);
}

TEST(ScriptParse, BadScriptsSayWhichStepAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The rows go from the whole text (not an array, cut short, nested too deep) to the shape of a
    // step and then to each field. The tapp row has a good step 0 before it, so its message proves
    // that the number is the bad step's own index. Limits are probed from outside, such as
    // 9999999999 hearts, which doesn't fit 32 bits.
    const Case cases[] = {
        {R"({"tap": "x"})", "not a JSON array"},
        {"[{\"tap\": ", "not a JSON array"},
        {"[[[[[1]]]]]", "nested deeper"},
        {"[1]", "step 0: not an object"},
        {"[{}]", "step 0: no step"},
        {R"([{"wait": 1}, {"tapp": "x"}])", "step 1: unknown step 'tapp'"},
        {R"([{"tap": "a", "wait": 1}])", "step 0: two steps in one object"},
        {R"([{"tap": ""}])", "tap wants a widget name"},
        {R"([{"tap": 7}])", "tap wants a widget name"},
        {R"([{"tap_at": [1]}])", "tap_at wants [x, y]"},
        {R"([{"tap_at": [-5, 10]}])", "tap_at wants [x, y]"},
        {R"([{"key": "Hyper"}])", "key wants a key's name"},
        {R"([{"wait": -1}])", "wait wants seconds"},
        {R"([{"wait": 4000}])", "wait wants seconds"},
        {R"([{"wait": "1"}])", "wait wants seconds"},
        {R"([{"wait_for": {}}])", "wait_for wants an object"},
        {R"([{"wait_for": {"scene": "A"}, "timeout": "soon"}])", "timeout wants seconds"},
        {R"([{"wait_for": {"coins": 3}}])", "unknown field 'coins'"},
        {R"([{"wait": 1, "timeout": 2}])", "timeout goes with wait_for"},
        {R"([{"autoplay": "yes"}])", "autoplay wants true or false"},
        {R"([{"screenshot": ""}])", "screenshot wants a file name"},
        {R"([{"expect": {"coins": 1.5}}])", "coins wants a whole number"},
        {R"([{"expect": {"hearts": 9999999999}}])", "hearts wants a whole number"},
        {R"([{"expect": {"gems": 1}}])", "unknown field 'gems'"},
        {R"([{"expect": {"scene": 3}}])", "scene wants a name"},
        {R"([{"expect": {"keys": {}}}])", "keys wants an object"},
        {R"([{"expect": {"keys": {"A": null}}}])", "keys: A wants a whole number"},
        {R"([{"clock": -1}])", "clock wants seconds"},
        {R"([{"clock": "tomorrow"}])", "clock wants seconds"},
        {R"([{"clock": 40000000}])", "clock wants seconds"},
        {R"([{"drag": [1, 2]}])", "drag wants {"},
        {R"([{"drag": {"from": [1, 2]}}])", "drag wants both from and to"},
        {R"([{"drag": {"from": [1], "to": [3, 4]}}])", "drag's from wants [x, y]"},
        {R"([{"drag": {"from": [1, 2], "to": [3, 4], "seconds": 90}}])", "drag's seconds"},
        {R"([{"drag": {"from": [1, 2], "to": [3, 4], "finger": 10}}])", "drag's finger wants 0 to 9"},
        {R"([{"drag": {"from": [1, 2], "to": [3, 4], "fingers": 1}}])", "unknown field 'fingers' of drag"},
    };
    for (const Case& c : cases) {
        std::string error;
        // One bad step refuses the whole script, so the good steps before it are never played.
        EXPECT_FALSE(ScriptRunner::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ScriptParse, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::Load("/nonexistent/script.json", error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

// A screen of two open panels that share a button name, a list with one row per song, a hidden and a
// disabled button, and a button covered by a sheet drawn after it.
class ScriptScreen : public ::testing::Test {
protected:
    // Positions count from the top left with y downwards. PanelPause is centred at (540, 700),
    // which puts its buttons' centres at y 600 and 800; PanelWin is centred at (540, 1300), with
    // buttons at 1200, 1300 and 1400. Tests below rely on these numbers, so moving a widget means
    // changing them too.
    void SetUp() override {
        pause = &Panel("PanelPause", {540, 700});
        win = &Panel("PanelWin", {540, 1300});
        AddButton(*pause->gameObject().GetComponent<RectTransform>(), "btnContinue", {0, -100},
                  "pause continue");
        AddButton(*pause->gameObject().GetComponent<RectTransform>(), "btnRestart", {0, 100}, "restart");
        AddButton(*win->gameObject().GetComponent<RectTransform>(), "btnContinue", {0, -100}, "win continue");
        AddButton(*win->gameObject().GetComponent<RectTransform>(), "btnHidden", {0, 100}, "hidden")
            .gameObject()
            .SetActive(false);
        // At 120 high this button spans y 1240 to 1360 and overlaps the last 20 of btnContinue,
        // which ends at 1260. That does no harm, since a tap by name goes to the centre, at 1200.
        AddButton(*win->gameObject().GetComponent<RectTransform>(), "btnLocked", {0, 0}, "locked")
            .interactable = false;
        RectTransform& list = UiFactory::CreateObject(ui.world, "Content", &ui.root());
        list.AnchorAt({0, 0}, {0, 1500}, {1080, 400}, {0, 0});
        for (const char* song : {"tutorial", "bopeebo"}) {
            RectTransform& row =
                UiFactory::CreateObject(ui.world, std::string("ElementListSong[") + song + "]", &list);
            // Puts the two rows side by side: tutorial from x 0 and bopeebo from x 540, each half
            // of the 1080 width.
            row.AnchorAt({0, 0}, {song[0] == 't' ? 0.0f : 540.0f, 0}, {540, 400}, {0, 0});
            AddButton(row, "btnPlay", {0, 0}, std::string("play ") + song);
        }
        AddButton(ui.root(), "btnUnder", {-400, 0}, "under");
        Engine::Image& sheet = UiFactory::CreateImage(ui.root(), "imgSheet", Engine::Color::Black());
        // Hangs from the middle of the left edge and covers x 0 to 300 and y 760 to 1160. The
        // centre of btnUnder, at (540 - 400, 960), lies under it, while the panels' buttons start
        // at x 390 and stay clear.
        sheet.rectTransform().AnchorAt({0, 0.5f}, {0, 0}, {300, 400}, {0, 0.5f});
        ui.Frame();
    }

    // Gives the object and its panelName the same text, so a path and a panel name in the runner's
    // messages read alike.
    Quavera::UI::PanelBase& Panel(const std::string& type, Engine::Vec2 at) {
        RectTransform& rt = UiFactory::CreateObject(ui.world, type, &ui.root());
        rt.AnchorAt({0, 0}, at, {800, 500}, {0.5f, 0.5f});
        auto& panel = rt.gameObject().AddComponent<Quavera::UI::PanelBase>();
        panel.panelName = type;
        return panel;
    }
    // The position is measured from the parent's centre. The label is separate from the name so
    // that the log can tell two buttons called btnContinue apart.
    Button& AddButton(RectTransform& parent, const std::string& name, Engine::Vec2 at,
                      const std::string& label) {
        Button& b = UiFactory::CreateButton(parent, name, label, {300, 120});
        b.rectTransform().anchoredPosition = at;
        // The label is captured by copy, because the parameter is a reference that may be gone by
        // the time the button is clicked.
        b.onClick.AddListener([this, label] { clicks.push_back(label); });
        return b;
    }

    // Plays the script to its end (at most 20 s of frames) and returns the runner's verdict.
    std::unique_ptr<ScriptRunner> Play(const std::string& text) {
        std::string error;
        auto steps = ScriptRunner::Parse(text, error);
        // ASSERT can't be used in a function that returns a value, so a script that doesn't parse
        // is reported here and the next line plays an empty one instead of dereferencing nothing.
        EXPECT_TRUE(steps) << error;
        auto runner = std::make_unique<ScriptRunner>(ui.world, steps ? *steps : std::vector<ScriptStep>{});
        // 1200 frames at 60 a second are the 20 s. The limit turns a script that never ends into a
        // failed check instead of a hung test.
        for (int frame = 0; frame < 1200 && !runner->finished(); ++frame) ui.Frame();
        EXPECT_TRUE(runner->finished()) << text;
        return runner;
    }

    // Declared before the world that is given its address: members are destroyed in reverse order,
    // so the store outlives its user.
    Engine::MemoryStore store;
    UiTest::UiWorld ui{1080, 1920, &store};
    // Point to components that live in the world; SetUp fills them before a test body runs.
    Quavera::UI::PanelBase* pause = nullptr;
    Quavera::UI::PanelBase* win = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScriptScreen, TapFindsOneWidgetOrListsTheCandidates) {
    struct Case {
        const char* name;
        const char* clicked;  // nullptr: the step fails
        std::vector<const char*> reasonHas;
    };
    // A dotted name narrows the search by something above the widget, whether a panel or a list
    // row. When a tap can't be made, the reason must help the script's writer: it lists the
    // matches if there are several, says why the only match can't be used, or lists what is on
    // screen if nothing matches.
    const Case cases[] = {
        {"btnRestart", "restart", {}},
        {"PanelPause.btnContinue", "pause continue", {}},
        {"PanelWin.btnContinue", "win continue", {}},
        {"ElementListSong[bopeebo].btnPlay", "play bopeebo", {}},
        {"btnContinue",
         nullptr,
         {"2 widgets named btnContinue", "PanelPause/btnContinue [PanelPause]",
          "PanelWin/btnContinue [PanelWin]"}},
        {"btnPlay", nullptr, {"2 widgets", "ElementListSong[tutorial]/btnPlay"}},
        {"btnHidden", nullptr, {"no active, visible, interactable", "btnHidden [PanelWin] (inactive)"}},
        {"btnLocked", nullptr, {"btnLocked [PanelWin] (not interactable)"}},
        {"PanelShop.btnContinue", nullptr, {"widgets on screen:", "btnRestart [PanelPause]"}},
        {"btnShop", nullptr, {"widgets on screen:", "btnPlay"}},
        {"btnUnder", nullptr, {"covered at its centre by", "imgSheet"}},
    };
    for (const Case& c : cases) {
        // The rows share one screen, so clicks from the row before must be dropped.
        clicks.clear();
        const auto runner = Play(std::string(R"([{"tap": ")") + c.name + "\"}]");
        if (c.clicked) {
            EXPECT_TRUE(runner->ok()) << c.name << ": " << runner->reason();
            EXPECT_EQ(clicks, std::vector<std::string>{c.clicked}) << c.name;
        } else {
            EXPECT_EQ(runner->failedStep(), 0) << c.name;
            // An ambiguous name must press nothing at all, not the first match.
            EXPECT_TRUE(clicks.empty()) << c.name;
            for (const char* part : c.reasonHas)
                EXPECT_NE(runner->reason().find(part), std::string::npos)
                    << c.name << ": " << runner->reason();
        }
    }
}

TEST_F(ScriptScreen, TapAtAndKeysGoThroughTheInput) {
    bool backed = false;
    // Registers what the back action should do while the pause panel is open, so the script's
    // Escape has an effect to observe.
    ui.ui->PushBack(*pause, [&] { backed = true; });
    // btnRestart: the pause panel is centred at (540, 700) and the button sits 100 below its centre.
    const auto runner = Play(R"([{"tap_at": [540, 800]}, {"tap_at": [5, 5]}, {"key": "Escape"}])");
    EXPECT_TRUE(runner->ok()) << runner->reason();
    EXPECT_EQ(clicks, std::vector<std::string>{"restart"});
    EXPECT_TRUE(backed);
}

// Every pointer event the frames read, in order.
struct PointerLog : Engine::Component {
    std::vector<Engine::PointerEvent> events;
    void Update() override {
        // Adds each frame's events after those already logged, so a lower index means an earlier
        // event. The tests use that index as their measure of time.
        if (const auto* input = world().service<Engine::Input>())
            events.insert(events.end(), input->pointerEvents().begin(), input->pointerEvents().end());
    }
};

// A drag goes down at its start, moves in a line and lifts at its end; drags given a finger run together,
// one without waits for its lift before the next step.
TEST_F(ScriptScreen, DragsSlideTheirFingersOneAtATimeOrTogether) {
    // Added before the script plays, so that the first finger's touch down is logged too.
    auto& log = ui.world.Create("pointerLog").AddComponent<PointerLog>();
    // The first two drags name a finger, so the second starts while the first is still moving. The
    // 0.2 s wait is shorter than their 0.5 s, and the third drag names no finger, so the tap must
    // wait until it has lifted.
    const auto runner = Play(R"([
        {"drag": {"from": [100, 1700], "to": [300, 1700], "seconds": 0.5, "finger": 1}},
        {"drag": {"from": [900, 1700], "to": [700, 1700], "seconds": 0.5, "finger": 2}},
        {"wait": 0.2},
        {"drag": {"from": [500, 1800], "to": [500, 1600], "seconds": 0.25}},
        {"tap_at": [5, 5]}])");
    ASSERT_TRUE(runner->ok()) << runner->reason();
    struct Path {
        int finger;
        Engine::Vec2 from, to;
        // These are indexes into the event log, not frame counts, and stay at -1 until the event
        // is seen.
        int firstFrame = -1, lastFrame = -1, moves = 0;
        Engine::Vec2 lastAt{};
        bool lifted = false;
    };
    // Finger n of a drag appears in the events as id 100 + n, and a drag with no finger given as
    // 100. Taps use id 0, so the two kinds can't be mixed up.
    Path paths[] = {{101, {100, 1700}, {300, 1700}, -1, -1, 0, {}, false},
                    {102, {900, 1700}, {700, 1700}, -1, -1, 0, {}, false},
                    {100, {500, 1800}, {500, 1600}, -1, -1, 0, {}, false}};
    int tapDown = -1;
    for (size_t i = 0; i < log.events.size(); ++i) {
        const Engine::PointerEvent& e = log.events[i];
        if (e.fingerId == 0 && e.phase == Engine::TouchPhase::Began) tapDown = static_cast<int>(i);
        for (Path& p : paths) {
            if (e.fingerId != p.finger) continue;
            if (e.phase == Engine::TouchPhase::Began) {
                EXPECT_EQ(e.position, p.from) << p.finger;
                p.firstFrame = static_cast<int>(i);
            }
            if (e.phase == Engine::TouchPhase::Moved) ++p.moves;
            if (e.phase == Engine::TouchPhase::Ended) {
                p.lifted = true;
                p.lastFrame = static_cast<int>(i);
            }
            // Updated on every event, the lift included, so at the end it holds the point where
            // the finger left the screen.
            p.lastAt = e.position;
        }
    }
    for (const Path& p : paths) {
        EXPECT_TRUE(p.lifted) << p.finger;
        EXPECT_EQ(p.lastAt, p.to) << p.finger;
        // Even the shortest drag, 0.25 s, lasts about 15 frames at 60 a second, so 10 moves prove
        // a slide rather than a jump and leave room for the first and last frames.
        EXPECT_GE(p.moves, 10) << p.finger;
    }
    // The second finger's touch down comes before the first one's lift.
    EXPECT_LT(paths[1].firstFrame, paths[0].lastFrame) << "fingers 1 and 2 were down together";
    EXPECT_GT(paths[2].firstFrame, paths[0].firstFrame);
    EXPECT_GT(tapDown, paths[2].lastFrame) << "the plain drag is over before the next step";
}

TEST_F(ScriptScreen, ExpectComparesSceneCoinsHeartsAndPanels) {
    VariableSystem::SetStoreCoin(150);
    VariableSystem::SetStoreHeart(4);
    struct Case {
        const char* expect;
        const char* reasonHas;  // nullptr: passes
    };
    // Only the fields a row names are compared, and a field that matches is left out of the
    // reason: with coins right and hearts wrong, it goes straight to hearts. This small world has
    // no scene loaded, so the scene's name is blank in the messages.
    const Case cases[] = {
        {R"({"coins": 150, "hearts": 4, "panel": "PanelWin"})", nullptr},
        {R"({"coins": 100})", "expected coins 100, found 150"},
        {R"({"hearts": 7, "coins": 150})", "expected hearts 7, found 4"},
        {R"({"panel": "PanelShop"})", "panel PanelShop open; scene , panels [PanelPause, PanelWin]"},
        {R"({"scene": "SceneHome"})", "scene SceneHome, found "},
    };
    for (const Case& c : cases) {
        // The wait of 0 takes up step 0, so the expect is step 1 and a failure must report that
        // index.
        const auto runner = Play(std::string(R"([{"wait": 0}, {"expect": )") + c.expect + "}]");
        if (!c.reasonHas) {
            EXPECT_TRUE(runner->ok()) << c.expect << ": " << runner->reason();
            continue;
        }
        EXPECT_EQ(runner->failedStep(), 1) << c.expect;
        EXPECT_NE(runner->reason().find(c.reasonHas), std::string::npos)
            << c.expect << ": " << runner->reason();
    }
}

TEST_F(ScriptScreen, ExpectComparesStoredKeysByTheirType) {
    CustomPlayerPrefs::SetInt("DateGift_Kub", 2027001);
    CustomPlayerPrefs::SetFloat("Volume", 0.25f);
    CustomPlayerPrefs::SetString("Name", "Kai");
    struct Case {
        const char* keys;
        const char* reasonHas;  // nullptr: passes
    };
    // A JSON true is compared as the number 1, and the reason prints it so. A key that was never
    // stored doesn't count as 0: it is reported as none.
    const Case cases[] = {
        {R"({"DateGift_Kub": 2027001, "Volume": 0.25, "Name": "Kai"})", nullptr},
        {R"({"DateGift_Kub": true})", "key DateGift_Kub 1, found 2027001"},
        {R"({"Missing": 0})", "key Missing 0, found none"},
        {R"({"Name": "Ana"})", "key Name \"Ana\", found \"Kai\""},
    };
    for (const Case& c : cases) {
        const auto runner = Play(std::string(R"([{"wait": 0}, {"expect": {"keys": )") + c.keys + "}}]");
        if (!c.reasonHas) {
            EXPECT_TRUE(runner->ok()) << c.keys << ": " << runner->reason();
            continue;
        }
        EXPECT_NE(runner->reason().find(c.reasonHas), std::string::npos) << c.keys << ": " << runner->reason();
    }
    // A clock step needs the run's clock, which the game makes for a script.
    const auto runner = Play(R"([{"clock": 60}])");
    EXPECT_NE(runner->reason().find("no run clock"), std::string::npos) << runner->reason();
}

TEST_F(ScriptScreen, WaitsCountGameTimeAndWaitForTimesOut) {
    const double start = Engine::Time::unscaledTime;
    auto runner = Play(R"([{"wait": 1}])");
    EXPECT_TRUE(runner->ok());
    // Steps can only end on a frame, so the time may be off by about one frame; the tolerance is
    // one and a half, or 0.025 s.
    EXPECT_NEAR(Engine::Time::unscaledTime - start, 1.0, 1.5 / 60);

    // Met at once; then a panel that never opens.
    const double before = Engine::Time::unscaledTime;
    // The first wait is already met and must take no time, so the whole script lasts only the
    // second one's 0.5 s, as checked below.
    runner = Play(
        R"([{"wait_for": {"panel": "PanelPause"}}, {"wait_for": {"panel": "PanelShop"}, "timeout": 0.5}])");
    EXPECT_EQ(runner->failedStep(), 1);
    EXPECT_NE(runner->reason().find("timed out after 0.5 s waiting for panel PanelShop"), std::string::npos)
        << runner->reason();
    EXPECT_NEAR(Engine::Time::unscaledTime - before, 0.5, 1.5 / 60);

    // A panel that opens while the script waits.
    win->Hide();
    // The panel must be hidden first, or the wait would be met at once. It comes back after 0.25
    // s, well inside the script's timeout of 1 s.
    ui.world.scheduler().Delay(*pause, 0.25, [this] { win->Show(); });
    runner = Play(R"([{"wait_for": {"panel": "PanelWin"}, "timeout": 1}])");
    EXPECT_TRUE(runner->ok()) << runner->reason();
}

TEST_F(ScriptScreen, DumpListsEveryVisibleWidgetWithPanelRectAndText) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const auto file =
        std::filesystem::temp_directory_path() / ("quavera-dump-" + std::to_string(getpid()) + ".json");
    const auto runner = Play(R"([{"dump": ")" + file.string() + "\"}]");
    ASSERT_TRUE(runner->ok()) << runner->reason();
    std::ifstream in(file);
    // With exceptions turned off, bad JSON gives a discarded value, which the array check below
    // reports as an ordinary failure. The file is removed before that check, so a failed test
    // leaves nothing behind.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(file);
    ASSERT_TRUE(dump.is_array());
    auto find = [&](const std::string& path) {
        for (const auto& e : dump)
            if (e["path"] == path) return e;
        // A path that isn't in the dump gives a null value; the checks against an empty json()
        // below rely on this to say that a widget is absent.
        return nlohmann::json();
    };
    const auto restart = find("Canvas/PanelPause/btnRestart");
    ASSERT_TRUE(restart.is_object()) << dump.dump(1);
    EXPECT_EQ(restart["name"], "btnRestart");
    EXPECT_EQ(restart["panel"], "PanelPause");
    EXPECT_EQ(restart["kind"], "Button");
    EXPECT_EQ(restart["text"], "restart");
    EXPECT_EQ(restart["interactable"], true);
    // Left, top, width and height. The button is centred at (540, 800), so its corner is (540 -
    // 150, 800 - 60) = (390, 740).
    EXPECT_EQ(restart["rect"], nlohmann::json({390, 740, 300, 120}));
    EXPECT_EQ(find("Canvas/PanelWin/btnLocked")["interactable"], false);
    EXPECT_EQ(find("Canvas/Content/ElementListSong[tutorial]"), nlohmann::json())
        << "an object with nothing drawn";
    EXPECT_EQ(find("Canvas/Content/ElementListSong[tutorial]/btnPlay")["panel"], nullptr);
    EXPECT_EQ(find("Canvas/PanelWin/btnHidden"), nlohmann::json()) << "hidden widgets are left out";
    // A button's label is a child object and gets an entry of its own, beside the text given in
    // the button's entry.
    EXPECT_EQ(find("Canvas/PanelPause/btnRestart/Text")["kind"], "Text");
}

TEST_F(ScriptScreen, ResultLineReportsTheStateAndTheFailedStep) {
    VariableSystem::SetStoreCoin(30);
    VariableSystem::SetStoreHeart(2);
    // The middle step fails, so the result names step 1 and the last wait is never reached.
    auto runner = Play(R"([{"wait": 0}, {"tap": "btnNowhere"}, {"wait": 1}])");
    auto line = nlohmann::json::parse(runner->ResultLine());
    EXPECT_EQ(line["result"], "failed");
    EXPECT_EQ(line["step"], 1);
    EXPECT_NE(line["reason"].get<std::string>().find("btnNowhere"), std::string::npos);
    EXPECT_EQ(line["panels"], nlohmann::json({"PanelPause", "PanelWin"}));
    EXPECT_EQ(line["coins"], 30);
    EXPECT_EQ(line["hearts"], 2);
    // The runner asks the world to quit when its script ends; this is how a scripted run stops by
    // itself.
    EXPECT_TRUE(ui.world.quitRequested());

    // An empty script has nothing to fail, so it ends as ok, and step and reason read as null.
    runner = Play("[]");
    line = nlohmann::json::parse(runner->ResultLine());
    EXPECT_EQ(line["result"], "ok");
    EXPECT_EQ(line["step"], nullptr);
    EXPECT_EQ(line["reason"], nullptr);

    // Stopped from outside (the window closed) before the wait was over.
    std::string error;
    // Made directly, because Play would run it to its end. Three frames are about 0.05 s of the 5
    // s wait, so the result line is asked for in mid-step and must report a failure at step 0, not
    // a success.
    ScriptRunner stopped(ui.world, *ScriptRunner::Parse(R"([{"wait": 5}])", error));
    ui.Frames(3);
    line = nlohmann::json::parse(stopped.ResultLine());
    EXPECT_EQ(line["result"], "failed");
    EXPECT_EQ(line["step"], 0);
}

TEST_F(ScriptedBinary, StartsHeadlessWaitsShootsAndSeesTheBeginScene) {
    const auto png = dir / "loading.png";
    const auto dump = dir / "loading.json";
    const std::string script =
        Script(R"([{"wait": 1}, {"screenshot": ")" + png.string() + R"("}, {"dump": ")" + dump.string() +
               R"("}, {"expect": {"scene": "SceneBegin", "coins": 321}}])");
    // The data folder lies inside the fixture's own, which SetUp has just emptied, so the run
    // starts without saved data. The 321 coins go in through --set and must show up both in the
    // script's expect and in the result line.
    const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() +
                                    " --set StoreCoin_Kub=321 --script " + script);
    ASSERT_EQ(run.status, 0) << run.lastLine;
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.lastLine;
    EXPECT_EQ(line["result"], "ok");
    EXPECT_EQ(line["scene"], "SceneBegin");
    EXPECT_EQ(line["coins"], 321);
    // A drawn 1080 x 1920 frame, not a blank one, and the loading screen's widgets in the dump.
    ASSERT_TRUE(std::filesystem::exists(png));
    // A frame of one flat colour compresses to far less than 50 KiB as a PNG, so the file's size
    // shows that something was drawn.
    EXPECT_GT(std::filesystem::file_size(png), 50u * 1024);
    std::ifstream in(dump);
    const auto widgets = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(widgets.is_array());
    // Without this the loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(widgets.empty());
    // Every widget on an open panel names one the result line reports, and the loading screen shows text.
    for (const auto& w : widgets) {
        if (w["panel"].is_null()) continue;
        EXPECT_NE(std::find(line["panels"].begin(), line["panels"].end(), w["panel"]), line["panels"].end())
            << w;
    }
    EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const nlohmann::json& w) {
        // The kind is tested first because the text is read as a string, which would throw for an
        // entry that has none.
        return w["kind"] == "Text" && !w["text"].get<std::string>().empty() && w["rect"].size() == 4;
    })) << widgets.dump();
}

// The exit status tells a caller which kind of failure it was: 1 for a script that ran and failed
// at a step, 2 for one that was refused before any step ran.
TEST_F(ScriptedBinary, AFailedStepEndsTheRunWithStatusOneAndABadScriptWithTwo) {
    const BinaryRun failed = RunBinary(
        "--headless --data-dir " + (dir / "data").string() + " --script " +
        Script(R"([{"wait": 0.5}, {"wait_for": {"scene": "SceneNowhere"}, "timeout": 1}, {"wait": 1}])"));
    EXPECT_EQ(failed.status, 1);
    const auto line = nlohmann::json::parse(failed.lastLine, nullptr, false);
    ASSERT_TRUE(line.is_object()) << failed.lastLine;
    EXPECT_EQ(line["result"], "failed");
    EXPECT_EQ(line["step"], 1);
    EXPECT_NE(line["reason"].get<std::string>().find("timed out"), std::string::npos);

    // The misspelt step is caught while the script is read. Script overwrites the file of the
    // first run, which is over by now because RunBinary waits for the program to exit.
    EXPECT_EQ(RunBinary("--headless --data-dir " + (dir / "data").string() + " --script " +
                        Script(R"([{"wiat": 1}])"))
                  .status,
              2);
}

TEST_F(ScriptedBinary, RunsInTheWindowTooOnItsFrameTime) {
    // SDL's dummy video driver gives the window without a display; half a second of real frames.
    const BinaryRun run = RunBinary(
        "--data-dir " + (dir / "data").string() + " --script " +
            Script(R"([{"wait": 0.5}, {"tap_at": [540, 960]}, {"expect": {"scene": "SceneBegin"}}])"),
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(run.status, 0) << run.lastLine;
    EXPECT_EQ(nlohmann::json::parse(run.lastLine, nullptr, false)["result"], "ok") << run.lastLine;
}

TEST_F(ScriptedBinary, AScriptedSongStartsAsItsListStartsItWithOneHeart) {
    struct Case {
        const char* set;
        int hearts;  // once the gameplay scene is up
    };
    // Starting a song costs one heart, so 3 becomes 2. With 0 the song still starts and the count
    // stays at 0 instead of going negative. The row without --set shows what a new profile has
    // left.
    const Case cases[] = {{"", 6}, {"--set StoreHeart_Kub=3", 2}, {"--set StoreHeart_Kub=0", 0}};
    for (const Case& c : cases) {
        // Each run saves its profile in this folder, so it is removed to keep the hearts of one
        // case out of the next.
        std::filesystem::remove_all(dir / "data");
        // The wait for the gameplay scene must come first: the hearts are compared only once the
        // song has started and been paid for.
        const std::string script =
            Script(R"([{"wait_for": {"scene": "SceneGameplay"}, "timeout": 5}, {"expect": {"hearts": )" +
                   std::to_string(c.hearts) + "}}]");
        const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() + " " + c.set +
                                        " --song tutorial --difficulty Easy --autoplay --script " + script);
        // EXPECT rather than ASSERT, so one failing case doesn't stop the others from running.
        EXPECT_EQ(run.status, 0) << c.set << ": " << run.lastLine;
        EXPECT_EQ(nlohmann::json::parse(run.lastLine, nullptr, false)["scene"], "SceneGameplay")
            << run.lastLine;
    }
}

}  // namespace
