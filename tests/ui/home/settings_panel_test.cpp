// The settings panel, the rating prompt and the developer panel on the real home scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/RemoteConfigData.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PanelRate.h"
#include "ui/common/ScaleButtonClick.h"
#include "ui/home/PanelHack.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::Services::SoundMusicManager;
using Quavera::UI::PanelRate;
using Quavera::UI::HomeUI::PanelHack;
using Quavera::UI::HomeUI::PanelSetting;
using Quavera::UI::HomeUI::UIHomeManager;

// Taps buttons by name on a loaded home scene and checks what follows in the texts on screen, the
// stored values and the device's list of opened addresses. Each test gets a new fixture, so a new
// world and device, but the settings behind VariableSystem and a few static members are reached
// globally and are set back by hand where a case depends on them. Time moves when a test steps
// frames or seconds, which is why a tap is followed by a step before its visible result is read.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        home.RegisterHomeScenes();
        // The device goes in before the scene loads, so code that runs while the scene is built
        // already finds it.
        home.world.SetService<Engine::Device>(&device);
        // This hook and the version text below are static and outlive a test, so each test clears
        // them before its scene loads.
        Engine::Device::isReachable = nullptr;
        UIHomeManager::latestVersion.clear();
        home.world.LoadScene("SceneHome");
        home.Frames(2);
    }
    UIHomeManager& Home() { return *UIHomeManager::instance(); }
    // A missing button is recorded as a failure, and the free-play button is returned in its place
    // because a reference cannot be empty. The test then runs on, so later failures in it may just
    // follow from the first one.
    Engine::Button& Btn(const std::string& name) {
        Engine::Button* b = home.Find<Engine::Button>(name);
        if (!b) ADD_FAILURE() << "no button " << name;
        return b ? *b : *Home().panelHomeUI->btnPlayFree.get();
    }
    PanelSetting& OpenSettings() {
        Btn("btnSetting").Click();
        home.Seconds(0.3);  // past the knobs' slide
        return *Home().panelSetting.get();
    }

    // Declared before the world, so it is destroyed after it: the world keeps a pointer to this
    // device.
    Engine::Device device{""};
    HomeTest::HomeWorld home;
};

// One switch of the panel. The getter is kept as a function pointer, so each call reads the stored
// value afresh instead of a copy taken when the table was built.
struct ToggleCase {
    const char* button;
    const char* label;
    bool (*stored)();
};
// Label paths are relative to the panel's card; the tests put PanelSetting/objCard/ in front of
// them.
const ToggleCase kToggles[] = {
    {"btnSound", "btnSound/Text", &SoundMusicManager::GetSound},
    {"btnMusic", "btnMusic/Text", &SoundMusicManager::GetMusic},
    {"btnVibration", "btnVibration/Text", &VariableSystem::Vibration},
    {"btnOpponentNote", "btnOpponentNote/Text", &VariableSystem::OnNoteEnemy},
};

// Each switch goes on, off, on, off, so the loop leaves all four off for the check on the reopened
// panel.
TEST_F(SettingsTest, EachToggleIsStoredAtOnceShownAndLockedWhileItsKnobSlides) {
    PanelSetting& panel = OpenSettings();
    EXPECT_EQ(home.OpenPanels().find("PanelHomeUI"), std::string::npos) << "the menu hides under it";
    for (const ToggleCase& c : kToggles) {
        ASSERT_TRUE(c.stored()) << c.button << " starts on";
        EXPECT_EQ(home.TextOf("PanelSetting/objCard/" + std::string(c.label)), "ON") << c.button;
        Btn(c.button).Click();
        // No frame is stepped between the tap and this read, so the value must be stored inside
        // the click itself and not when the slide ends.
        EXPECT_FALSE(c.stored()) << c.button << " is stored before the knob moves";
        Btn(c.button).Click();  // within the 0.15 s slide: ignored
        home.Frame();
        Btn(c.button).Click();
        EXPECT_FALSE(c.stored()) << c.button << " changed once for three taps in the slide";
        home.Seconds(0.3);
        EXPECT_TRUE(panel.isChange);
        EXPECT_EQ(home.TextOf("PanelSetting/objCard/" + std::string(c.label)), "OFF") << c.button;
        Btn(c.button).Click();
        home.Seconds(0.3);
        EXPECT_TRUE(c.stored()) << c.button << " back on";
        // This last tap leaves the switch off, which the checks after the loop rely on.
        Btn(c.button).Click();
        home.Seconds(0.3);
    }
    // All four off now, in the store itself, and a panel opened again shows them so.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(SoundMusicManager::SOUND, 1), 0);
    // The fallback passed here is 1, so a key that was not written would read as on. A result of 0
    // proves that the switch reached the store.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(SoundMusicManager::MUSIC, 1), 0);
    // The full path is needed, since the rating prompt has a btnBackHome too.
    Btn("PanelSetting/objCard/btnBackHome").Click();
    home.Frame();
    EXPECT_NE(home.OpenPanels().find("PanelHomeUI"), std::string::npos);
    OpenSettings();
    for (const ToggleCase& c : kToggles)
        EXPECT_EQ(home.TextOf("PanelSetting/objCard/" + std::string(c.label)), "OFF") << c.button;
}

// Follows a language change from the list to the store, the open panel and the rebuilt home, then
// tries a stored language that the list does not offer.
TEST_F(SettingsTest, TheLanguageListHoldsTheTermsLanguagesAndASwitchChangesEveryText) {
    PanelSetting& panel = OpenSettings();
    Engine::Dropdown* drop = panel.drop.get();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->options(), (std::vector<std::string>{"English", "Spanish"}));
    EXPECT_EQ(home.TextOf("PanelSetting/objCard/txtNameSound"), "Sound");
    drop->SetValue(1);
    home.Frame();
    // The stored number is the language's index in Localization, not its place in the list.
    // Spanish sits at place 1 here but has its own index there, so the two must not be mixed.
    EXPECT_EQ(VariableSystem::IndexLanguageSelected(), Localization::LanguageIndex("Spanish"));
    EXPECT_EQ(home.TextOf("PanelSetting/objCard/txtNameSound"), "Sonido") << "at once, on the panel";
    EXPECT_EQ(home.TextOf("PanelSetting/objCard/txtTitle"), "AJUSTES");
    Btn("PanelSetting/objCard/btnBackHome").Click();
    home.Frames(3);  // the home is built again in the new language
    EXPECT_EQ(home.TextOf("btnPlayFree/Text"), "JUGAR");
    EXPECT_NE(home.OpenPanels().find("PanelHomeUI"), std::string::npos);

    // A stored language the terms have no texts for opens the list on English.
    VariableSystem::SetIndexLanguageSelected(Localization::LanguageIndex("Korean"));
    // The panel is reached through Home() again from here on, because the home was rebuilt and the
    // earlier references belong to the old one.
    OpenSettings();
    EXPECT_EQ(Home().panelSetting->drop->value(), 0);
    EXPECT_EQ(home.TextOf("PanelSetting/objCard/txtNameSound"), "Sound");
}

TEST_F(SettingsTest, TheOptionsButtonShowsOnlyWithItsHookAndCallsIt) {
    ASSERT_TRUE(Home().panelSetting->openOptions) << "the home screen wires the button to the options";
    // The hook is emptied before the panel opens, so the test covers the choice made on opening.
    Home().panelSetting->openOptions = nullptr;
    OpenSettings();
    EXPECT_EQ(home.Find<Engine::Button>("PanelSetting/objCard/btnOptions"), nullptr);
    EXPECT_EQ(home.Find<Engine::Button>("PanelSetting/objCard/btnPrivacy"), nullptr)
        << "no ads manager in this world";
    Btn("PanelSetting/objCard/btnBackHome").Click();
    // The hook below holds a reference to this local, so it must not be called once the test body
    // has ended.
    int opened = 0;
    Home().panelSetting->openOptions = [&opened] { ++opened; };
    OpenSettings();
    Btn("PanelSetting/objCard/btnOptions").Click();
    EXPECT_EQ(opened, 1);
}

// Stars counted from 1; `taps` in order, all inside the prompt's one second.
struct RateCase {
    // A tap's number also serves as the index in the star's path, as in ElementRate[4] for the
    // fourth star.
    std::vector<int> taps;
    // Yellow stars expected at the end. The first tap settles it: 4 then 5 leaves four lit, and 5
    // then 1 leaves five.
    int lit;
    // Whether the player now counts as rated, which goes together with exactly one opened store
    // page.
    bool rated;
};

TEST_F(SettingsTest, TheFirstStarTappedRatesOnceAndOnlyTheFifthOpensTheStorePage) {
    const RateCase cases[] = {
        {{1}, 1, false},   {{2}, 2, false}, {{3}, 3, false},
        {{4}, 4, false},   {{5}, 5, true},  {{4, 5}, 4, false},  // the stars lock after the first tap
        {{5, 5}, 5, true},                                       // a double tap opens the store once
        {{5, 1}, 5, true},
    };
    for (const RateCase& c : cases) {
        // A rating is stored and would carry over from the case before, so each case starts
        // unrated.
        VariableSystem::SetIsRate(false);
        // The device keeps adding to its list over the cases, so each case compares the growth and
        // not the total.
        const size_t before = device.openedUrls().size();
        Btn("btnRate").Click();
        home.Frame();
        PanelRate& rate = *Home().panelRate.get();
        ASSERT_TRUE(rate.isShowing());
        for (int star : c.taps) {
            home.Find<Engine::Button>("ElementRate[" + std::to_string(star) + "]")->onClick.Invoke();
            home.Frame();
        }
        // Counts by sprite, so a star that is present but still has another sprite is not taken as
        // lit.
        int lit = 0;
        for (const auto& h : rate.listElementRate)
            if (h->imgStar->sprite == Quavera::UI::ElementRate::kStarYellow) ++lit;
        EXPECT_EQ(lit, c.lit) << "first tap " << c.taps[0];
        EXPECT_EQ(VariableSystem::IsRate(), c.rated) << "first tap " << c.taps[0];
        // Must stop the test on a mismatch, since the next check reads the last address and an
        // empty list has none.
        ASSERT_EQ(device.openedUrls().size() - before, c.rated ? 1u : 0u) << "first tap " << c.taps[0];
        if (c.rated) {
            EXPECT_EQ(device.openedUrls().back(),
                      "https://play.google.com/store/apps/details?id=com.quavera.rhythmbattle");
        }
        EXPECT_EQ(home.Find<Engine::Button>("PanelRate/objCard/btnBackHome"), nullptr)
            << "the close hides once a star is tapped";
        // Just past the one second the prompt stays up after the tap.
        home.Seconds(1.1);
        EXPECT_FALSE(rate.isShowing()) << "closed a second after the tap";
        EXPECT_NE(home.OpenPanels().find("PanelHomeUI"), std::string::npos);
        EXPECT_NE(home.OpenPanels().find("ObjectCurrency"), std::string::npos) << "the bar comes back";
    }
}

TEST_F(SettingsTest, TheRatingPacingFollowsTheRemoteValuesOrTheirDefaults) {
    // Without a stored remote copy the built-in defaults apply, whatever an earlier test left
    // behind.
    Quavera::TavNetWork::RemoteConfigManager::Forget();
    // Defaults: the first prompt on song 3, then every second win; never once rated.
    struct Step {
        int level;
        bool opens;
    };
    // CheckRate changes its own state, so the order matters. Songs 1 and 2 come too early, and
    // song 3 gives the first prompt. After that the level no longer counts: the calls alternate
    // between no and yes, even at level 1.
    const Step steps[] = {{1, false}, {2, false}, {3, true}, {3, false}, {5, true}, {1, false}, {1, true}};
    for (const Step& s : steps) {
        VariableSystem::SetLevelCurrent(s.level);
        EXPECT_EQ(PanelRate::CheckRate(), s.opens) << "level " << s.level;
    }
    // The remote values, when a copy is stored: the first prompt on song 1, then every third win.
    Quavera::TavNetWork::RemoteConfigData remote;
    remote.data.Rate_levelStartShow = 1;
    remote.data.Rate_indexShow = 3;
    Quavera::TavNetWork::RemoteConfigManager::SetConfig(remote);
    // The default steps have already shown the first prompt and moved the counter, so both are
    // reset before the remote pacing is tried.
    VariableSystem::SetIsShowRateFirst(false);
    VariableSystem::SetCountMatchShowRate(0);
    // Level 3 gets no first prompt although the start level is 1, so the level must match exactly
    // and not merely be reached. Level 1 then prompts, two calls pass without one, and the third
    // prompts again.
    const Step remoteSteps[] = {{3, false}, {1, true}, {1, false}, {1, false}, {1, true}};
    for (const Step& s : remoteSteps) {
        VariableSystem::SetLevelCurrent(s.level);
        EXPECT_EQ(PanelRate::CheckRate(), s.opens) << "remote, level " << s.level;
    }
    // Puts the defaults back for the checks below and keeps the remote values out of later tests.
    Quavera::TavNetWork::RemoteConfigManager::Forget();

    VariableSystem::SetIsRate(true);
    // Four calls span two rounds of the default pacing of two, so an unrated player would have
    // been asked along the way.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(PanelRate::CheckRate()) << "rated: never again";
}

TEST_F(SettingsTest, FiveCoinTapsThenTheHeartOpenTheDeveloperPanelInsteadOfTheHeartPopup) {
    struct Case {
        int coinTaps;
        double pause;  // seconds before the heart tap
        bool opens;
    };
    // Five taps are a minimum, as seven work too and four do not. A pause of 0.1 s keeps the taps
    // valid, while 2.5 s lets them lapse and the heart button acts as usual.
    const Case cases[] = {{5, 0.1, true}, {7, 0.1, true}, {4, 0.1, false}, {5, 2.5, false}, {0, 0.1, false}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.coinTaps; ++i) {
            Btn("btnCoinHack").Click();
            home.Frame();
        }
        home.Seconds(c.pause);
        Btn("btnGetHeart").Click();
        home.Frame();
        const std::string open = home.OpenPanels();
        EXPECT_EQ(open.find("PanelHack") != std::string::npos, c.opens) << c.coinTaps << " taps: " << open;
        // The two are exclusive: the heart tap opens either the developer panel or the popup, not
        // both.
        EXPECT_EQ(open.find("PopupGetHeart") != std::string::npos, !c.opens)
            << c.coinTaps << " taps: " << open;
        if (PanelHack* hack = Home().panelHack.get(); hack && hack->isShowing()) hack->OnClickBack();
        if (auto* popup = Home().popupGetHeart.get(); popup && popup->isShowing()) popup->Hide();
        // Longer than the 2.5 s shown above to cancel the taps, so those of one case cannot add to
        // the next.
        home.Seconds(3);
    }
}

TEST_F(SettingsTest, TheDeveloperNumberFieldsKeepTheirValueOnTextThatIsNotANumber) {
    Home().ShowPanelHack();
    home.Frame();
    PanelHack& hack = *Home().panelHack.get();
    Engine::InputField& field = *hack.inputTimerDuet.get();
    EXPECT_EQ(field.text(), "0.16");
    struct Case {
        const char* text;
        float stored;
        const char* shown;
    };
    // The rows build on each other: a refused text must leave the value of the last accepted row.
    // After " -2 " is taken as -2, the texts "1.5x", "0,5", "inf" and "nan" all keep -2. "1e99" is
    // refused because a float cannot hold it.
    const Case cases[] = {
        {"0.25", 0.25f, "0.25"},   {"", 0.25f, "0.25"},    {"abc", 0.25f, "0.25"},    {" -2 ", -2, "-2"},
        {"1.5x", -2, "-2"},        {"0,5", -2, "-2"},      {"inf", -2, "-2"},         {"nan", -2, "-2"},
        {"1e-3", 0.001f, "0.001"}, {"-", 0.001f, "0.001"}, {"1e99", 0.001f, "0.001"},
    };
    for (const Case& c : cases) {
        field.SetText(c.text);
        // The end of editing is fired by hand with the field's text. A refused text must also be
        // replaced on screen by the stored value, which the second check covers.
        field.onEndEdit.Invoke(field.text());
        EXPECT_FLOAT_EQ(VariableSystem::TimerDuet(), c.stored) << "'" << c.text << "'";
        EXPECT_EQ(field.text(), c.shown) << "'" << c.text << "'";
    }
    // Calls the handler by the value's name, without a field, and expects the default to survive.
    hack.OnEndEditNumber("OffsetMoveFlatDuet", "abc");
    EXPECT_FLOAT_EQ(VariableSystem::OffsetMoveFlatDuet(), 0.012f);
    hack.OnClickShowOffsets();
    EXPECT_EQ(hack.txtOffsets->text(),
              "0.1-OffsetMoveDuet\n0.012-OffsetMoveFlatDuet\n0.2-OffsetChangeScaleDuet\n");
}

TEST_F(SettingsTest, ADeveloperToggleSwitchesItsFlagAndTurnsGreyWhileOn) {
    Home().ShowPanelHack();
    home.Frame();
    struct Case {
        const char* button;
        bool (*flag)();
    };
    const Case cases[] = {{"btnNoDie", &VariableSystem::NoDie},
                          {"btnAutoPlay", &VariableSystem::AutoPlay},
                          {"btnInfiniteTime", &VariableSystem::InfiniteTime},
                          {"btnHideUI", &VariableSystem::HideUI},
                          {"btnShowBtnWin", &VariableSystem::IsShowBtnWin},
                          {"btnMediation", &VariableSystem::IsShowMediation},
                          {"btnHackSongLuckyWheel", &VariableSystem::IsHackSongLuckyWheel}};
    for (const Case& c : cases) {
        Engine::Button& b = Btn(std::string("PanelHack/objCard/") + c.button);
        // Reads the red channel at each call, so it gives the tint before and after the click. It
        // drops from 1 to 138/255, about 0.54.
        const auto tint = [&b] { return b.gameObject().GetComponent<Engine::Image>()->color.r; };
        EXPECT_FALSE(c.flag());
        EXPECT_FLOAT_EQ(tint(), 1.0f) << c.button;
        b.Click();
        EXPECT_TRUE(c.flag()) << c.button;
        EXPECT_NEAR(tint(), 138.0f / 255.0f, 1e-6) << c.button;
    }
    EXPECT_EQ(home.TextOf("PanelHack/objCard/btnMediation/Text"), "MEDIATION: True");
    // The write-data button switches no-die as the no-die button does, tint included.
    Btn("PanelHack/objCard/btnWriteData").Click();
    // The loop left no-die on, so one more switch through the other button must turn it off.
    EXPECT_FALSE(VariableSystem::NoDie());
    EXPECT_FLOAT_EQ(Btn("PanelHack/objCard/btnNoDie").gameObject().GetComponent<Engine::Image>()->color.r,
                    1.0f);

    // Reset: every key gone, no coins nor hearts, every flag off.
    VariableSystem::SetStoreCoin(900);
    // The coins were set to 900 first, so a zero here comes from the reset and not from an empty
    // profile.
    Btn("PanelHack/objCard/btnResetAll").Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    for (const Case& c : cases) EXPECT_FALSE(c.flag()) << c.button;
    // Starts from the zero just checked, so the balance equals exactly one grant.
    Btn("PanelHack/objCard/btnAddCoin").Click();
    EXPECT_EQ(VariableSystem::StoreCoin(), PanelHack::kCoins);
}

}  // namespace
