// The settings as a player changes them, scripted against the real binary: each switch and the language
// changed on the panel, stored at once, shown again on the next opening, and a song then played to its win
// with them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

// Builds a JSON script of taps and waits, lets one run of the binary carry it out, and checks the
// outcome from three sides. The script itself compares stored keys while the program runs, a dump
// of the widgets shows what the reopened panel displayed, and the profile database is read after
// the run has ended.
class SettingsScript : public ScriptedBinary {};

// Expected twice by the script: right after the changes and again after the song, so a value lost
// on the way is caught. The 3 is the stored language index, although the script picks the list
// entry Item1.
constexpr const char* kChanged =
    R"({"keys": {"SETTING_SOUND": 0, "SETTING_MUSIC": 0, "Vibration_Kub": 0, "OnNoteEnemy_Kub": 0,
                 "IndexLanguageSelected_Kub": 3}})";

TEST_F(SettingsScript, EverySettingChangedOnThePanelHoldsThroughASongPlayedWithIt) {
    // The raw text is cut where the expected keys and the dump's path go in. The 0.3 s waits let a
    // knob finish its slide before the next step.
    const std::string script = std::string(R"([{"autoplay": true},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"tap": "btnSetting"}, {"wait_for": {"panel": "PanelSetting"}}, {"wait": 0.3},
        {"tap": "PanelSetting.btnSound"}, {"wait": 0.3},
        {"tap": "PanelSetting.btnMusic"}, {"wait": 0.3},
        {"tap": "PanelSetting.btnVibration"}, {"wait": 0.3},
        {"tap": "PanelSetting.btnOpponentNote"}, {"wait": 0.3},
        {"tap": "PanelSetting.drop"}, {"wait": 0.2}, {"tap": "Item1"}, {"wait": 0.3},
        {"expect": )") + kChanged +
                               R"(},
        {"tap": "PanelSetting.btnBackHome"},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}}, {"wait": 0.5},
        {"tap": "btnSetting"}, {"wait_for": {"panel": "PanelSetting"}}, {"wait": 0.3},
        {"dump": ")" + (dir / "settings.json").string() +
                               R"("},
        {"tap": "PanelSetting.btnBackHome"}, {"wait_for": {"panel": "PanelHomeUI"}},
        {"tap": "btnPlayFree"}, {"wait_for": {"panel": "PopupListSongFreemode"}}, {"wait": 0.5},
        {"tap": "ElementTabFreeMode[chill].btnTab"}, {"wait": 0.6},
        {"tap": "ElementListSong[tutorial].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120},
        {"expect": )" + kChanged +
                               "}]";
    // The seeded score is for Easy, while the last check reads the Normal one, so the seed cannot
    // satisfy it.
    const BinaryRun run =
        RunBinary("--headless --data-dir " + (dir / "data").string() +
                  " --set StoreHeart_Kub=5 --set tutorial_Easy_FreeMode_Score=1 --script " + Script(script));
    ASSERT_EQ(run.status, 0) << run.lastLine;
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    EXPECT_EQ(line["result"], "ok") << line;

    // The panel opened again in Spanish, with every switch off.
    std::ifstream in(dir / "settings.json");
    // Parsing without exceptions gives a discarded value on a missing or broken dump, which the
    // array check then reports.
    const auto widgets = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(widgets.is_array());
    std::map<std::string, std::string> text;
    for (const auto& w : widgets)
        if (w["text"].is_string()) text[w["path"].get<std::string>()] = w["text"].get<std::string>();
    // Finds a widget by the end of its path, the first match in path order. The length is compared
    // first because the unsigned subtraction would wrap on a shorter path. Without a match the
    // returned mark makes the comparison fail readably.
    const auto shown = [&text](const std::string& end) {
        for (const auto& [path, value] : text)
            if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
                return value;
        return std::string("<none>");
    };
    EXPECT_EQ(shown("objCard/txtTitle"), "AJUSTES");
    EXPECT_EQ(shown("txtNameSound"), "Sonido");
    // The labels are translated too, so off reads NO here and not OFF.
    for (const char* sw : {"btnSound/Text", "btnMusic/Text", "btnVibration/Text", "btnOpponentNote/Text"})
        EXPECT_EQ(shown(sw), "NO") << sw;

    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetInt("SETTING_SOUND"), 0);
    EXPECT_EQ(profile->GetInt("OnNoteEnemy_Kub"), 0);
    EXPECT_EQ(profile->GetInt("IndexLanguageSelected_Kub"), 3);
    EXPECT_GT(profile->GetInt("tutorial_Normal_FreeMode_Score"), 0) << "the song was played to its end";
}

}  // namespace
