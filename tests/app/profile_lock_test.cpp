// Two copies of the game on one data folder, as a player who starts it twice gets: the first holds the
// profile, the second runs without touching it and says so, on screen and in its result line, and no
// reward the profile's holder paid is lost. Then a profile that can be read but not written: shown as it
// is, with the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/app/BinaryRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The tutorial won on Normal with the auto-player, back to the home screen: 302 coins.
const char* const kWin = R"([
    {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1.5}, {"tap": "btnBack"},
    {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"tap": "WinFreeMode.btnBackHome"},
    {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}])";

class ProfileLock : public ScriptedBinary {
protected:
    std::string data() const { return (dir / "data").string(); }
    std::string File(const std::string& name, const std::string& text) {
        const auto file = dir / name;
        std::ofstream(file) << text;
        return file.string();
    }
    json Run(const std::string& args) {
        const BinaryRun run = RunBinary("--headless --data-dir " + data() + " " + args);
        EXPECT_EQ(run.status, 0) << run.lastLine;
        return json::parse(run.lastLine, nullptr, false);
    }
    json Win(const std::string& script) {
        return Run("--song tutorial --difficulty Normal --autoplay --script " + script);
    }
    // The coins on disk, as the next start of the game sees them.
    int CoinsOnDisk() { return Run("--script " + File("look.json", R"([{"wait": 0.1}])"))["coins"]; }
    // The text of the notice in a widget dump, "" when it is not shown.
    static std::string Notice(const std::string& dump) {
        std::ifstream in(dump);
        const json widgets = json::parse(in, nullptr, false);
        if (!widgets.is_array()) return "no dump";
        for (const json& w : widgets)
            if (w.value("name", "") == "txtProfileNotice") return w.value("text", "");
        return "";
    }
};

// Started together, each pair's two wins would both be paid from the same starting balance and the last
// to quit would write its own over the other's. Whatever the timing, every win of a copy that held the
// profile must be on disk.
TEST_F(ProfileLock, TwoCopiesStartedTogetherNeverLoseAReward) {
    const std::string script = File("win.json", kWin);
    int refusals = 0;
    for (int pair = 0; pair < 6; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const int before = CoinsOnDisk();
        json lines[2];
        std::thread second([&] { lines[1] = Win(script); });
        lines[0] = Win(script);
        second.join();
        // A copy that held the profile saved its balance; on a loaded machine the second may start only
        // after the first has quit, and then builds on the first one's win. Either way the disk holds the
        // last holder's balance, and that balance counts every holder's win.
        int holders = 0, last = before;
        for (const json& line : lines) {
            ASSERT_EQ(line["result"], "ok") << line;
            if (!line.contains("profile")) {
                ++holders;
                last = std::max(last, line["coins"].get<int>());
                continue;
            }
            EXPECT_EQ(line["profile"], "in use") << line;
            EXPECT_EQ(line["coins"], 302) << "the second copy plays on a profile of its own";
            ++refusals;
        }
        ASSERT_GE(holders, 1) << "neither copy held the profile";
        EXPECT_EQ(last, before + 302 * holders) << lines[0] << "\n" << lines[1];
        EXPECT_EQ(CoinsOnDisk(), last) << lines[0] << "\n" << lines[1];
    }
    RecordProperty("refusals", refusals);
}

// A copy still on its loading screen (in a window, on the real clock) holds the profile; one started
// meanwhile shows the notice on its home screen and names it in its result line.
TEST_F(ProfileLock, ASecondCopySaysTheProfileIsInUse) {
    Run("--set StoreCoin_Kub=500 --script " + File("look.json", R"([{"wait": 0.1}])"));
    const std::string hold = File("hold.json", R"([{"wait": 4}])");
    const fs::path log = dir / "data" / "quavera.log";
    fs::remove(log);  // the lines below are then the window's
    BinaryRun first;
    std::thread window([&] {
        first = RunBinary("--data-dir " + data() + " --script " + hold,
                          "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (bool started = false; !started && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        started = text.find("scene SceneBegin active") != std::string::npos;
    }
    const std::string dump = (dir / "widgets.json").string();
    const json second = Run("--script " + File("home.json", R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"wait": 0.5}, {"dump": ")" + dump + R"("}])"));
    window.join();

    EXPECT_EQ(second["profile"], "in use") << second;
    EXPECT_EQ(second["coins"], 0) << "the second copy read the profile it does not hold";
    EXPECT_NE(Notice(dump).find("another copy of the game"), std::string::npos) << Notice(dump);
    EXPECT_EQ(first.status, 0);
    const json firstLine = json::parse(first.lastLine, nullptr, false);
    EXPECT_FALSE(firstLine.contains("profile")) << first.lastLine;
    EXPECT_EQ(CoinsOnDisk(), 500);
}

// A journal that cannot be opened (a folder in its place stands for a read-only folder or a file of
// another user, even to root): the player still sees their coins, is told progress is not being saved,
// and the run ends as usual.
TEST_F(ProfileLock, AProfileThatCannotBeWrittenIsShownWithItsNotice) {
    Run("--set StoreCoin_Kub=500 --script " + File("look.json", R"([{"wait": 0.1}])"));
    fs::create_directories(dir / "data" / "profile.db-wal" / "in the way");
    const std::string dump = (dir / "widgets.json").string();
    const json line = Run("--script " + File("home.json", R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"expect": {"coins": 500}}, {"dump": ")" + dump + R"("}])"));
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(line["coins"], 500);
    EXPECT_TRUE(line.value("profile", "").starts_with("not saved")) << line;
    EXPECT_NE(Notice(dump).find("cannot be saved"), std::string::npos) << Notice(dump);

    fs::remove_all(dir / "data" / "profile.db-wal");
    EXPECT_EQ(CoinsOnDisk(), 500);
}

}  // namespace
