// The song offer (over the free-mode win sheet) and the skin offer (when home opens): their pacing, their
// coin and heart tests, what they leave alone when they do not open (the MREC, the holder under them, the
// song lists, the counters), and payments made once and never beyond the balance.
#include <gtest/gtest.h>

#include <string>

#include "ads/MrecManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "profile/VariableSystem.h"
#include "state/DataSkin.h"
#include "state/FreeMode.h"
#include "tests/state/AssetFolderFixture.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PanelOfferSong.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelOfferSkin.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/TabShop.h"
#include "ui/home/UIHomeManager.h"

namespace {

using namespace Quavera::UI;
using namespace Quavera::UI::HomeUI;
using Quavera::Data::DataSkin;

// The offered song is the cheapest locked one priced above 0, the earlier on a tie.
class CheapestSong : public AssetFolderFixture {};

TEST_F(CheapestSong, IsTheLowestPriceAboveZeroTheEarlierOnATie) {
    struct Case {
        const char* songs;   // the free-mode list's entries
        const char* unlock;  // a song unlocked before the look ("" for none)
        const char* want;    // "" for no offer
    };
    // In the first list b and c tie at 300 and b stands earlier, so b wins. With b unlocked, c at
    // 300 still beats a at 500. A song with only costSongAds, or with costSong 0, is no candidate,
    // so the fourth case has nothing to offer, and neither has the last, where the one priced song
    // is already unlocked.
    const Case cases[] = {
        {R"({"nameSong": "a", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 500}, {"nameSong": "b", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 300}, {"nameSong": "c", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 300})",
         "", "b"},
        {R"({"nameSong": "a", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 500}, {"nameSong": "b", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 300}, {"nameSong": "c", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 300})",
         "b", "c"},
        {R"({"nameSong": "free", "nameBoss": "DjVolt", "tabs": ["hot"], "costSongAds": 3}, {"nameSong": "a", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 900})",
         "", "a"},
        {R"({"nameSong": "free", "nameBoss": "DjVolt", "tabs": ["hot"], "costSongAds": 3}, {"nameSong": "zero", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 0})",
         "", ""},
        {R"({"nameSong": "a", "nameBoss": "DjVolt", "tabs": ["hot"], "costSong": 100})", "a", ""},
    };
    for (const Case& c : cases) {
        // This catalogue is the same for each case and holds every name the cases use. Only the
        // free-mode list written after it changes.
        Write("data/songs.json",
              R"({"listSongConfig": [{"nameSong": "a", "idSong": 0}, {"nameSong": "b", "idSong": 1},
            {"nameSong": "c", "idSong": 2}, {"nameSong": "free", "idSong": 3}, {"nameSong": "zero", "idSong": 4}]})");
        Write("data/freemode.json",
              std::string(R"({"songConfigGeneral": [{"nameTab": "hot"}], "listSongOpenBegin": [],
            "listSongConfig": [)") +
                  c.songs + "]}");
        // The folder is handed over after both files are written, so the lookups below work on
        // this case's list and not the previous one.
        UseAssets(folder());
        // The name must be in the case's list, because the result is used without a null check.
        if (*c.unlock) Quavera::Data::FreeMode::GetSongByName(c.unlock)->SetIsUnlock(true);
        // Null means there is nothing to offer. It is compared as "" so that one expectation
        // serves both outcomes.
        const FreeModeConfig* got = PanelOfferSong::CheapestLockedSong();
        EXPECT_EQ(got ? got->nameSong : std::string(), c.want) << c.songs << " unlocked " << c.unlock;
        // Song names recur from case to case. Emptying the store keeps an unlock made here from
        // deciding a later case that lists the same song.
        store = Engine::MemoryStore();
    }
}

// The song offer on a canvas of its own over a home world, the shipped catalogue: thunder-run (300 coins)
// is the cheapest song for coins.
class SongOffer : public ::testing::Test {
public:
    SongOffer() {
        home.RegisterHomeScenes();
        Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas(home.world, "CanvasOffer");
        offer = &PanelOfferSong::Create(canvas.rectTransform());
        // Counters replace the two popups. The heart callback keeps its continuation instead of
        // running it, so a test chooses when the heart arrives and can check that nothing was paid
        // before that.
        offer->openNotEnough = [this] { ++notEnough; };
        offer->openGetHeart = [this](std::function<void()> then) {
            ++getHeart;
            pendingHeart = std::move(then);
        };
        // The holder carries an ObjectMrect, so MrecManager's count shows whether the offer
        // touched it: the tests expect 1 while the holder is active and 0 once the offer has
        // switched it off.
        Engine::RectTransform& holderRect =
            Engine::UiFactory::CreateObject(home.world, "holder", &canvas.rectTransform());
        holder = &holderRect.gameObject();
        holder->AddComponent<Quavera::Ads::ObjectMrect>();
        home.Frames(1);
        // Puts the counter at the point where the offer is due, so a test that calls Open depends
        // only on the coins and hearts it passes.
        VariableSystem::SessionShowOfferSong = VariableSystem::IndexShowOfferSong;
    }
    // Sets the balances before Show, which decides by them. The offer may rightly stay closed, so
    // callers check isShowing themselves.
    void Open(int coins, int hearts) {
        VariableSystem::SetStoreCoin(coins);
        VariableSystem::SetStoreHeart(hearts);
        offer->objMrec = holder;
        offer->Show();
        home.Frames(1);
    }
    // An empty handle counts as not shown. The check is on the hierarchy, so a button under a
    // switched-off parent is not shown either.
    bool Shown(const Engine::Handle<Engine::Button>& b) {
        return b.get() && b->gameObject().activeInHierarchy();
    }
    // Read from the catalogue so that the tests state their balances relative to the price. The
    // song must exist there, as the pointer is not checked.
    int price() const { return Quavera::Data::FreeMode::GetSongByName("thunder-run")->costSong; }

    // Declared first, so it is destroyed last. The offer and holder pointers below own nothing and
    // point at objects living in this world.
    HomeTest::HomeWorld home;
    PanelOfferSong* offer = nullptr;
    Engine::GameObject* holder = nullptr;
    int notEnough = 0, getHeart = 0;
    std::function<void()> pendingHeart;
};

// Whether it opens, by the counter, the coins against the price less the margin, and the hearts; a
// closed one touches neither the MREC's holder nor its counter.
TEST_F(SongOffer, OpensOnlyWhenDueWithinTheMarginAndWithAHeart) {
    struct Case {
        int session, coinsOverPrice, hearts;
        bool opens, buyButton;
    };
    // At a price of 300, -200 leaves 100 coins and still opens, while -201 leaves 99 and does not,
    // so the margin includes its edge. The last two cases have coins enough and fail on one other
    // condition each: no heart, then a counter of 2.
    const Case cases[] = {
        {3, 0, 2, true, true},      {3, -200, 2, true, false}, {3, -150, 1, true, false},
        {3, -201, 2, false, false}, {3, 100, 0, false, false}, {2, 500, 2, false, false},
    };
    for (const Case& c : cases) {
        VariableSystem::SessionShowOfferSong = c.session;
        Open(price() + c.coinsOverPrice, c.hearts);
        const std::string what = "session " + std::to_string(c.session) + ", coins price" +
                                 std::to_string(c.coinsOverPrice) + ", hearts " + std::to_string(c.hearts);
        EXPECT_EQ(offer->isShowing(), c.opens) << what;
        EXPECT_EQ(holder->activeSelf(), !c.opens)
            << what << ": the holder is switched off only under the offer";
        EXPECT_EQ(Quavera::Ads::MrecManager::GetCountListMrec(), c.opens ? 0 : 1) << what;
        // Opening sets the counter back to 0. A refusal leaves it as it was, so an offer that was
        // due stays due until coins and hearts allow it.
        EXPECT_EQ(VariableSystem::SessionShowOfferSong, c.opens ? 0 : c.session) << what;
        if (c.opens) {
            // Exactly one of the two buttons shows: buying when the coins cover the price, the
            // video when they fall short.
            EXPECT_EQ(Shown(offer->btnBuyCoin), c.buyButton) << what;
            EXPECT_EQ(Shown(offer->btnWatchAds), !c.buyButton) << what;
            EXPECT_EQ(offer->txtCoinAds->text(), "+200") << what;
            // Closing gives the next case a closed offer and an active holder to start from.
            offer->OnClickClose();
            home.Frames(1);
            EXPECT_TRUE(holder->activeSelf()) << what << ": the holder comes back on close";
        }
    }
}

// Starts with 350 coins and 2 hearts. The second tap and the direct Load must change nothing: 350
// - 300 leaves 50, and one heart is gone, not two or three.
TEST_F(SongOffer, BuyingPaysOnceSpendsAHeartAndStartsTheSong) {
    Open(price() + 50, 2);
    ASSERT_TRUE(offer->isShowing());
    offer->OnClickBuyCoin();
    offer->OnClickBuyCoin();
    offer->Load();
    EXPECT_EQ(VariableSystem::StoreCoin(), 50);
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    EXPECT_TRUE(Quavera::Data::FreeMode::IsUnlockByName("thunder-run"));
    EXPECT_EQ(VariableSystem::NameSong(), "thunder-run");
    EXPECT_EQ(VariableSystem::TypeMode(), NameMode::FreeMode);
    home.Frames(2);
    EXPECT_EQ(home.world.activeScene().name(), "SceneGameplay");
}

// Starts with 150 coins: the video brings them to 350 and the purchase that follows by itself
// leaves 50.
TEST_F(SongOffer, ShortOfCoinsAVideoGivesTheMarginOnceAndBuys) {
    Open(price() - 150, 2);
    ASSERT_TRUE(offer->isShowing());
    offer->OnClickBuyCoin();
    EXPECT_EQ(notEnough, 1) << "short of the price: the not-enough popup, nothing bought";
    EXPECT_EQ(VariableSystem::StoreCoin(), price() - 150);
    // The second tap comes while the first video is still unanswered, and must not ask for
    // another.
    offer->OnClickCoinAds();
    offer->OnClickCoinAds();
    ASSERT_EQ(home.requests->size(), 1u);
    EXPECT_EQ(home.requests->back().where, "PanelOfferSong");
    // A copy, so the second answer below does not depend on the request list staying unchanged
    // after the first.
    auto request = home.requests->back();
    request.answer(true);
    request.answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 50) << "+200 once, then the price paid once";
    EXPECT_TRUE(Quavera::Data::FreeMode::IsUnlockByName("thunder-run"));
}

// After a refusal the video can be asked for again. The second request is answered only once the
// offer is closed, and then it must give neither the 200 coins nor the song.
TEST_F(SongOffer, ARefusedOrLateVideoGivesNothing) {
    Open(price() - 100, 2);
    offer->OnClickCoinAds();
    home.requests->back().answer(false);
    EXPECT_EQ(VariableSystem::StoreCoin(), price() - 100);
    offer->OnClickCoinAds();
    auto late = home.requests->back();
    offer->OnClickClose();
    late.answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), price() - 100);
    EXPECT_FALSE(Quavera::Data::FreeMode::IsUnlockByName("thunder-run"));
}

TEST_F(SongOffer, WithoutAHeartLeftTheHeartPopupRunsTheBuyAfterwards) {
    // One heart is the least that lets the offer open, so it has to be taken away after opening to
    // reach this path.
    Open(price(), 1);
    ASSERT_TRUE(offer->isShowing());
    VariableSystem::SetStoreHeart(0);  // spent elsewhere while the offer was up
    offer->OnClickBuyCoin();
    EXPECT_EQ(getHeart, 1);
    EXPECT_EQ(VariableSystem::StoreCoin(), price()) << "nothing paid before the heart";
    VariableSystem::SetStoreHeart(1);
    ASSERT_TRUE(pendingHeart);
    // Runs the kept continuation as the heart popup would after giving a heart. It completes the
    // interrupted purchase: 300 coins go to 0 and the new heart is spent.
    pendingHeart();
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
}

// The skin offer in the real home scene.
class SkinOffer : public ::testing::Test {
public:
    SkinOffer() {
        home.RegisterHomeScenes();
        home.world.LoadScene("SceneHome");
        home.Frames(2);
        // The manager belongs to the home scene, so it is fetched only after the scene has loaded
        // and run its frames. Both pointers are borrowed from that scene.
        manager = UIHomeManager::instance();
        offer = manager->panelOfferSkin.get();
    }
    void OpenFreeList() {
        // The mode is set first because ShowListSong opens the list that belongs to it.
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        manager->ShowListSong();
        home.Frames(1);
    }

    HomeTest::HomeWorld home;
    UIHomeManager* manager = nullptr;
    PanelOfferSkin* offer = nullptr;
};

TEST_F(SkinOffer, IsNotShownAtAFreshStartAndTheCounterDecides) {
    EXPECT_FALSE(offer->isShowing()) << "the counter starts at 2 of 3";
    VariableSystem::SessionShowOfferSkin = 3;
    // Coins equal to the price of boy skin 2, the first one a fresh profile can be offered.
    VariableSystem::SetStoreCoin(DataSkin::GetCostSkin(2, SkinFor::boy));
    offer->Show();
    EXPECT_TRUE(offer->isShowing());
    EXPECT_EQ(offer->skinFor, SkinFor::boy);
    EXPECT_EQ(offer->listIndex, 2);
    EXPECT_EQ(VariableSystem::SessionShowOfferSkin, 0);
}

TEST_F(SkinOffer, ClosesTheSongListOnlyWhenItOpens) {
    OpenFreeList();
    PopupListSongFreemode* list = manager->popupListSongFreeMode.get();
    ASSERT_TRUE(list->isShowing());
    VariableSystem::SessionShowOfferSkin = 3;
    // One coin beyond the margin of 200. The refusal must keep the counter at 3, which is why the
    // second Show below is still due without setting it again.
    VariableSystem::SetStoreCoin(DataSkin::GetCostSkin(2, SkinFor::boy) - 201);
    offer->Show();
    home.Frames(1);
    EXPECT_FALSE(offer->isShowing());
    EXPECT_TRUE(list->isShowing()) << "no offer: the list stays";
    EXPECT_EQ(VariableSystem::SessionShowOfferSkin, 3);
    VariableSystem::SetStoreCoin(DataSkin::GetCostSkin(2, SkinFor::boy) - 200);
    offer->Show();
    home.Frames(1);
    EXPECT_TRUE(offer->isShowing());
    EXPECT_FALSE(list->isShowing());
}

// Boy skins are offered before girl skins. With girl skin 2 owned as well, the search moves on to
// 3. Both loops start at 2 because the earlier skins need no unlocking.
TEST_F(SkinOffer, OffersTheFirstLockedGirlSkinOnceEveryBoySkinIsOwned) {
    for (int i = 2; i < DataSkin::Count(SkinFor::boy); ++i) DataSkin::SetUnlock(i, true, SkinFor::boy);
    DataSkin::SetUnlock(2, true, SkinFor::girl);
    VariableSystem::SessionShowOfferSkin = 3;
    VariableSystem::SetStoreCoin(5000);
    offer->Show();
    ASSERT_TRUE(offer->isShowing());
    EXPECT_EQ(offer->skinFor, SkinFor::girl);
    EXPECT_EQ(offer->listIndex, 3);
    EXPECT_EQ(offer->ske->transform().localScale.x, 1.0f);
    EXPECT_EQ(offer->ske->skin(), DataSkin::GetNameSkin(3, SkinFor::girl));
    offer->OnClickClose();
    for (int i = 2; i < DataSkin::Count(SkinFor::girl); ++i) DataSkin::SetUnlock(i, true, SkinFor::girl);
    // Opening had reset the counter, so it is raised again. The 5000 coins are unspent, which
    // leaves the lack of a locked skin as the only reason to stay closed.
    VariableSystem::SessionShowOfferSkin = 3;
    offer->Show();
    EXPECT_FALSE(offer->isShowing()) << "nothing left to offer";
}

// Within the margin the offer opens though the player cannot pay: buying then spends nothing and opens
// the not-enough popup; with the price, it pays once under a double tap.
TEST_F(SkinOffer, BuyingNeverTakesMoreThanTheBalanceAndPaysOnce) {
    const int cost = DataSkin::GetCostSkin(2, SkinFor::boy);
    VariableSystem::SessionShowOfferSkin = 3;
    VariableSystem::SetStoreCoin(cost - 100);
    offer->Show();
    ASSERT_TRUE(offer->isShowing());
    offer->OnClickBuyCoin();
    EXPECT_EQ(VariableSystem::StoreCoin(), cost - 100);
    EXPECT_FALSE(DataSkin::CheckUnlockSkin(2, SkinFor::boy));
    EXPECT_TRUE(manager->popupNotEnough.get()->isShowing());
    manager->popupNotEnough.get()->OnClickHide();

    // The refused purchase left the offer usable, so it goes on without another Show. Two taps and
    // a direct Load on cost + 10 must leave 10.
    VariableSystem::SetStoreCoin(cost + 10);
    offer->OnClickBuyCoin();
    offer->OnClickBuyCoin();
    offer->Load();
    EXPECT_EQ(VariableSystem::StoreCoin(), 10);
    EXPECT_TRUE(DataSkin::CheckUnlockSkin(2, SkinFor::boy));
    // Buying also puts the skin on, opens the skin shop and closes the offer.
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::boy), 2);
    EXPECT_TRUE(manager->panelShopSkin.get()->isShowing());
    EXPECT_FALSE(offer->isShowing());
}

TEST_F(SkinOffer, OpenShopSelectsTheOfferedSkinInItsTab) {
    // Owning every boy skin makes the offer a girl skin, so the shop has to choose the girl tab to
    // show it.
    for (int i = 2; i < DataSkin::Count(SkinFor::boy); ++i) DataSkin::SetUnlock(i, true, SkinFor::boy);
    VariableSystem::SessionShowOfferSkin = 3;
    VariableSystem::SetStoreCoin(5000);
    offer->Show();
    offer->OnClickOpenShop();
    PanelShopSkin* shop = manager->panelShopSkin.get();
    ASSERT_TRUE(shop->isShowing());
    ASSERT_NE(shop->selectedTab.get(), nullptr);
    EXPECT_EQ(shop->selectedTab->skinFor, SkinFor::girl);
    ASSERT_NE(shop->selectedTab->selectedSkin.get(), nullptr);
    EXPECT_EQ(shop->selectedTab->selectedSkin->iDSkin, 2);
    EXPECT_EQ(VariableSystem::StoreCoin(), 5000) << "opening the shop buys nothing";
    // Selecting a skin in the shop does not put it on: girl skin 1 stays in use.
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::girl), 1);
}

}  // namespace
