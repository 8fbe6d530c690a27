// The skin shop played through the real binary: one skin of each kind bought or unlocked (boy, girl and
// food for coins, the arrows by three videos), an owned skin equipped again, and a song started wearing
// them; the profile on disk then shows each payment once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

// Both tests run a script to its end and only then open the profile, when the game no longer holds
// it, so they check what was saved as well as what the script saw.
class ShopRun : public ScriptedBinary {};

TEST_F(ShopRun, BuysUnlocksAndEquipsOneSkinOfEachKindAndPlaysInThem) {
    // The balance falls from 4000 by 800, 1000 and 500. The check for 1700 comes after the tap
    // that puts food:2 back on, so equipping an owned skin is shown to cost nothing. Buying equips
    // too: boy:2, girl:2 and arrow:2 are not tapped again after their purchase, yet their IdSkin
    // keys read 2.
    const std::string script = R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30},
        {"tap": "btnShopSkin"}, {"wait_for": {"panel": "PanelShopSkin"}},
        {"tap": "ElementShopSkin[boy:2]"}, {"tap": "TabShop[boy].btnBuy"},
        {"wait": 0.5}, {"expect": {"panel": "PopupGiftSkin"}}, {"tap": "PopupGiftSkin.btnClose"},
        {"tap": "TabShop[girl].btnTab"}, {"tap": "ElementShopSkin[girl:2]"}, {"tap": "TabShop[girl].btnBuy"},
        {"wait": 0.5}, {"tap": "PopupGiftSkin.btnClose"},
        {"tap": "TabShop[arrow].btnTab"}, {"tap": "ElementShopSkin[arrow:2]"},
        {"tap": "TabShop[arrow].btnBuyAds"}, {"wait": 7},
        {"tap": "TabShop[arrow].btnBuyAds"}, {"wait": 7},
        {"expect": {"keys": {"candy_CountAdsWatched": 2}}},
        {"tap": "TabShop[arrow].btnBuyAds"}, {"wait": 7},
        {"tap": "TabShop[food].btnTab"}, {"tap": "ElementShopSkin[food:2]"}, {"tap": "TabShop[food].btnBuy"},
        {"wait": 1}, {"tap": "ElementShopSkin[food:1]"},
        {"expect": {"keys": {"IdSkinFoodUsing_Kub": 1, "sushi_food_IsUnLock": 1}}},
        {"tap": "ElementShopSkin[food:2]"},
        {"expect": {"coins": 1700, "keys": {"IdSkinUsing_Kub": 2, "IdSkinGirlUsing_Kub": 2,
          "IdSkinArrowUsing_Kub": 2, "IdSkinFoodUsing_Kub": 2, "TotalCoinSpent_Kub": 2300}}},
        {"tap": "PanelShopSkin.btnBackHome"}, {"tap": "btnPlayFree"},
        {"wait_for": {"panel": "PopupListSongFreemode"}},
        {"tap": "ElementListSong[tutorial].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20},
        {"wait": 3}, {"expect": {"scene": "SceneGameplay", "coins": 1700}}])";
    const std::string data = (dir / "data").string();
    // With rewarded=complete a video finishes and pays out with no player there, and the script's
    // 7-second waits leave it time to do so.
    const BinaryRun run =
        RunBinary("--headless --data-dir " + data +
                  " --set StoreCoin_Kub=4000 --ads consent=not-required --ads rewarded=complete"
                  " --script " +
                  Script(script));
    // Parsed without exceptions, so a run that dies before printing its result still reaches the
    // status check below and is reported there.
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    ASSERT_EQ(run.status, 0) << run.lastLine;
    EXPECT_EQ(line["result"], "ok") << line;

    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    // A default of -1 cannot pass for the expected amount, so a missing key fails as well. For the
    // unlock flags below, 0 does the same job: a missing flag reads as locked.
    EXPECT_EQ(profile->GetInt("StoreCoin_Kub", -1), 4000 - 800 - 1000 - 500);
    EXPECT_EQ(profile->GetInt("TotalCoinSpent_Kub", -1), 800 + 1000 + 500);
    EXPECT_EQ(profile->GetInt("candy_CountAdsWatched", -1), 3) << "three videos, counted once each";
    for (const char* key :
         {"neon_boy_IsUnLock", "sunset_girl_IsUnLock", "candy_arrow_IsUnLock", "sushi_food_IsUnLock"})
        EXPECT_EQ(profile->GetInt(key, 0), 1) << key;
    // Food went from 2 to 1 and back to 2 in the script, so its 2 here also shows that the last
    // choice was saved.
    for (const char* key :
         {"IdSkinUsing_Kub", "IdSkinGirlUsing_Kub", "IdSkinArrowUsing_Kub", "IdSkinFoodUsing_Kub"})
        EXPECT_EQ(profile->GetInt(key, 0), 2) << key;
}

// Three wins of the tutorial on Easy (225 coins each) with thunder-run bought from the list between them:
// the third win sheet offers the next cheapest song, neon-whiskers at 600, to a player 125 short; its video
// gives 200, and the song is paid once, a heart spent, and started.
TEST_F(ShopRun, TheThirdWinOffersTheCheapestSongAndItsVideoPaysTheDifference) {
    // Coins run 100, 325, 550, then 250 once thunder-run is bought for 300, 475 after the third
    // win, 675 with the video's 200, and 75 when the song is paid. The purchase matters twice: it
    // takes the cheaper song out of the offer, and without it the player would hold 775 and need
    // no video. The 8 seconds after btnWatchAds have to cover the video, the payment and the
    // change to SceneGameplay.
    const std::string script =
        R"([{"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"tap": "btnPlayFree"}, {"wait_for": {"panel": "PopupListSongFreemode"}}, {"tap": "ElementListSong[tutorial].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20}, {"autoplay": true}, {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 200}, {"wait": 1.5}, {"tap": "btnBack"}, {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"wait": 1}, {"tap": "WinFreeMode.btnListSong"}, {"wait_for": {"scene": "SceneHome", "panel": "PopupListSongFreemode"}, "timeout": 20}, {"tap": "ElementListSong[tutorial].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20}, {"autoplay": true}, {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 200}, {"wait": 1.5}, {"tap": "btnBack"}, {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"wait": 1}, {"tap": "WinFreeMode.btnListSong"}, {"wait_for": {"scene": "SceneHome", "panel": "PopupListSongFreemode"}, "timeout": 20}, {"tap": "ElementTabFreeMode[hot].btnTab"}, {"wait": 0.6}, {"tap": "ElementListSong[thunder-run].btnBuy"}, {"wait": 1.5}, {"tap": "ElementTabFreeMode[chill].btnTab"}, {"wait": 0.6}, {"tap": "ElementListSong[tutorial].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20}, {"autoplay": true}, {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 200}, {"wait": 1.5}, {"tap": "btnBack"}, {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"wait": 1}, {"wait": 1}, {"tap": "PanelOfferSong.btnWatchAds"}, {"wait": 8}, {"expect": {"scene": "SceneGameplay", "coins": 75, "hearts": 6}}, {"wait": 2}])";
    const BinaryRun run =
        RunBinary("--headless --data-dir " + (dir / "data").string() +
                  " --set StoreCoin_Kub=100 --ads consent=not-required --ads rewarded=complete --script " +
                  Script(script));
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    ASSERT_EQ(run.status, 0) << run.lastLine;
    EXPECT_EQ(line["result"], "ok") << line;
    // Read at the end of the run, two seconds after the script's own check, so the song is seen to
    // go on.
    EXPECT_EQ(line["scene"], "SceneGameplay");
    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetString("NameSong_Kub", ""), "neon-whiskers") << "the bought song starts";
    EXPECT_EQ(profile->GetInt("neon-whiskers_FreeMode_IsUnLock", 0), 1);
    EXPECT_EQ(profile->GetInt("StoreCoin_Kub", -1), 100 + 3 * 225 - 300 + 200 - 600);
    // The full 600 counts as spent although 200 of it came from the video: those coins are added
    // to the balance, not taken off the price.
    EXPECT_EQ(profile->GetInt("TotalCoinSpent_Kub", -1), 300 + 600);
}

}  // namespace
