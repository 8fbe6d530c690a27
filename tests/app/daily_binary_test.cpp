// The daily gift, the wheel and the quests through the real binary, on the run clock (--clock and the
// script's clock step): days across the year's end, a clock set back, two days of play, and a SIGKILL
// during each grant's animation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/BinaryRun.h"
#include "ui/home/PanelLuckyWheel.h"

extern char** environ;

namespace {

using Quavera::UI::HomeUI::PanelLuckyWheel;
using Quavera::UI::HomeUI::TypeGiftLuckyWheel;

constexpr const char* kHome =
    R"({"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30})";
constexpr const char* kTakeGift =
    R"({"tap": "btnDailyGift"}, {"wait": 0.5}, {"tap": "Day[DAY]"}, {"wait": 0.6},
    {"tap": "PopupOfferClaimX2.btnClaim"})";
constexpr const char* kSpin =
    R"({"tap": "btnSpin"}, {"wait_for": {"panel": "PopupGiftLuckyWheel"}, "timeout": 30},
    {"wait": 0.6}, {"tap": "PopupGiftLuckyWheel.btnClaim"})";

std::string Gift(int day) {
    return std::regex_replace(kTakeGift, std::regex("DAY"), std::to_string(day));
}

class DailyBinary : public ScriptedBinary {
protected:
    std::string Data() const { return (dir / "data").string(); }
    nlohmann::json Run(const std::string& steps, const std::string& clock) {
        const BinaryRun run =
            RunBinary("--headless --data-dir " + Data() + " --clock " + clock + " --script " +
                      Script(std::string("[").append(kHome).append(", ").append(steps).append("]")));
        EXPECT_EQ(run.status, 0) << run.lastLine;
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }
    // The wheel's draws this data folder's log shows, as coins and hearts at one claim each.
    std::pair<int, int> WheelWinnings() const {
        std::ifstream log(dir / "data" / "quavera.log");
        std::string line;
        int coins = 0, hearts = 0;
        const std::regex drew("lucky wheel drew slot ([0-9]+)");
        std::smatch m;
        while (std::getline(log, line)) {
            if (!std::regex_search(line, m, drew)) continue;
            const auto& slot = PanelLuckyWheel::kSlots.at(std::stoul(m[1]));
            EXPECT_NE(slot.typeGift, TypeGiftLuckyWheel::Song)
                << "the seed draws a song; the script expects coins";
            (slot.typeGift == TypeGiftLuckyWheel::Heart ? hearts : coins) += slot.valueGift;
        }
        return {coins, hearts};
    }
};

TEST_F(DailyBinary, AGiftTakenOnTheLastDayOfTheYearIsDueAgainOnTheFirstAndAClockSetBackGivesNothing) {
    const auto first = Run(Gift(1) + R"(, {"wait": 2}, {"tap": "PanelDailygift.btnExit"},
        {"expect": {"coins": 100, "keys": {"DateGift_Kub": 2027001, "CountDateGift_Kub": 2,
                                           "DayOfYearQuest_Kub": 2026365, "DayOfYear_Kub": 2026365}}},
        {"clock": 120}, {"wait": 0.2}, )" +
                               Gift(2) + R"(, {"wait": 2}, {"tap": "PanelDailygift.btnExit"},
        {"wait": 0.3},
        {"expect": {"hearts": 9, "keys": {"DateGift_Kub": 2027002, "CountDateGift_Kub": 3,
                                          "DayOfYearQuest_Kub": 2027001}}})",
                           "2026-12-31T23:58:00Z");
    EXPECT_EQ(first["result"], "ok") << first.dump();

    // Started again with the clock a day back: no gift, no quest reset, no day counted.
    const auto back = Run(R"({"tap": "btnDailyGift"}, {"wait": 0.5},
        {"expect": {"coins": 100, "hearts": 9, "keys": {"DateGift_Kub": 2027002, "CountDateGift_Kub": 3,
                    "DayOfYearQuest_Kub": 2027001, "DayOfYear_Kub": 2026365, "TotalDaysPlaying_Kub": 1}}})",
                          "2026-12-31T12:00:00+02:00");
    EXPECT_EQ(back["result"], "ok") << back.dump();
}

TEST_F(DailyBinary, TwoDaysOfGiftsSpinsAndQuestsPayEachRewardOnce) {
    std::ifstream script(std::string(QUAVERA_SOURCE_DIR) + "/tests/app/two_days.json");
    std::stringstream text;
    text << script.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const BinaryRun run = RunBinary("--headless --data-dir " + Data() +
                                    " --clock 2026-12-31T23:50:00Z --script " + Script(text.str()));
    ASSERT_EQ(run.status, 0) << run.lastLine;
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    const auto [wheelCoins, wheelHearts] = WheelWinnings();
    // Day 1: gift 100, quests 50 + 100, box 200; day 2: gift 2 hearts, quest 50; and the three spins.
    EXPECT_EQ(line["coins"], 100 + 50 + 100 + 200 + 50 + wheelCoins);
    EXPECT_EQ(line["hearts"], 7 + 2 + wheelHearts);
}

// Starts the game on `script` and kills it (SIGKILL) as soon as the script's marker file appears: the
// frame right after the claim, while its coins or hearts are still flying.
void RunAndKill(const std::string& dataDir, const std::string& script, const std::filesystem::path& marker) {
    const std::string binary = QUAVERA_GAME_BINARY;
    std::vector<std::string> args{binary,    "--headless",           "--data-dir", dataDir,
                                  "--clock", "2026-06-01T10:00:00Z", "--script",   script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the script never reached its claim";
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed before it ended";
}

TEST_F(DailyBinary, AKillDuringEachGrantsAnimationKeepsTheRewardAndNeverPaysItAgain) {
    struct Case {
        const char* what;
        std::string claim;  // steps from the home menu to the claim
        std::string check;  // the expect after a restart
    };
    const Case cases[] = {
        {"gift", Gift(1),
         R"({"tap": "btnDailyGift"}, {"wait": 0.5},
            {"expect": {"coins": 100, "keys": {"CountDateGift_Kub": 2, "DateGift_Kub": 2026153}}})"},
        {"wheel", std::string(R"({"tap": "btnLuckyWheel"}, {"wait": 0.5}, )").append(kSpin),
         R"({"tap": "btnLuckyWheel"}, {"wait": 1},
            {"expect": {"keys": {"LuckyWheelGift_Kub": -1, "AmountFreeSpinLuckyWheel_Kub": 0}}})"},
        {"quest", R"({"tap": "btnDailyQuest"}, {"wait": 0.5}, {"tap": "Quest[0].btnGet"})",
         R"({"tap": "btnDailyQuest"}, {"wait": 0.5},
            {"expect": {"coins": 50, "keys": {"Quest_isGot_0_Kub": true}}})"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path data = dir / c.what;
        std::string name = c.what;
        const std::filesystem::path marker = dir / (name + ".claimed");
        const auto file = dir / (name + ".json");
        std::ofstream(file) << "[" << kHome << ", " << c.claim << R"(, {"dump": ")" << marker.string()
                            << R"("}, {"wait": 30}])";
        RunAndKill(data.string(), file.string(), marker);
        const auto checkFile = dir / (name + "-check.json");
        std::ofstream(checkFile) << "[" << kHome << ", " << c.check << "]";
        const BinaryRun again = RunBinary("--headless --data-dir " + data.string() +
                                          " --clock 2026-06-01T10:05:00Z --script " + checkFile.string());
        EXPECT_EQ(again.status, 0) << c.what << ": " << again.lastLine;
        if (std::string(c.what) == "wheel") {
            // What the killed run drew is in its log; the restart pays nothing more.
            std::ifstream log(data / "quavera.log");
            std::stringstream all;
            all << log.rdbuf();
            std::smatch m;
            const std::string text = all.str();
            ASSERT_TRUE(std::regex_search(text, m, std::regex("lucky wheel drew slot ([0-9]+)")));
            const auto& slot = PanelLuckyWheel::kSlots.at(std::stoul(m[1]));
            const auto line = nlohmann::json::parse(again.lastLine, nullptr, false);
            if (slot.typeGift == TypeGiftLuckyWheel::Coin) {
                EXPECT_EQ(line["coins"], slot.valueGift);
            }
            if (slot.typeGift == TypeGiftLuckyWheel::Heart) {
                EXPECT_EQ(line["hearts"], 7 + slot.valueGift);
            }
        }
    }
}

}  // namespace

// The video quest counts videos watched to their reward: a refused or unfilled video leaves it alone. The
// first run spins the free spin and one by video; the later ones, with the free spin spent, ask for a
// video that never pays.
TEST_F(DailyBinary, TheVideoQuestCountsOnlyVideosWatchedToTheirReward) {
    const struct {
        const char* ads;
        const char* steps;
    } runs[] = {{"rewarded=complete", kSpin},
                {"rewarded=refuse", R"({"tap": "btnSpin"}, {"wait": 8})"},
                {"rewarded=unavailable", R"({"tap": "btnSpin"}, {"wait": 8})"}};
    bool first = true;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.ads);
        std::string steps = R"({"tap": "btnLuckyWheel"}, {"wait": 0.5}, )";
        if (first) steps.append(kSpin).append(R"(, {"wait": 1.5}, )");
        steps.append(r.steps).append(R"(, {"expect": {"keys": {"AmountQuest_7Watch {0} videos": 1}}}])");
        first = false;
        const BinaryRun run =
            RunBinary("--headless --data-dir " + Data() + " --clock 2026-06-01T10:00:00Z --ads " + r.ads +
                      " --script " + Script(std::string("[").append(kHome).append(", ").append(steps)));
        EXPECT_EQ(run.status, 0) << run.lastLine;
    }
}
