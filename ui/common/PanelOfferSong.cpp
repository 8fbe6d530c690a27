/*
 * Builds the song offer's card, decides whether it may open and carries out the purchase. Show
 * asks Config for a song and a price, then Fill shows either the buy button or the video button,
 * depending on the coins held. A rewarded video adds coins, fills the card again and goes on as if
 * buy had been tapped. Load takes the payment, unlocks the song, spends a heart, saves, records
 * the selection and changes to the gameplay scene.
 */
#include "ui/common/PanelOfferSong.h"

#include "ads/MrecManager.h"
#include "content/AsciiLower.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/SceneIndex.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

namespace {


// The text starts empty for Fill to set. Best fit without wrapping is there to hold a long song
// title to one line of its box.
Text& Line(RectTransform& card, std::string name, float size, Vec2 at, Vec2 box, Color color) {
    Text& t = UiFactory::CreateText(card, std::move(name), "", size, FontFace::Display, color);
    t.rectTransform().AnchorAt({0.5f, 0}, at, box, {0.5f, 0.5f});
    t.outlineWidth = 6;
    t.outlineColor = kArtOutline;
    t.bestFit = true;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

// Accepts null, so callers can pass a handle's get() directly.
void SetShown(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

// Only the first {0} is replaced, and a text without one comes back unchanged: "Watch for {0}"
// with 50 gives "Watch for 50".
std::string PanelOfferSong::Format(const std::string& text, int value) {
    std::string out = text;
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

void PanelOfferSong::BuildCard(PanelOfferSong& panel, PopupFrame& frame) {
    RectTransform& card = *frame.card;
    Image& ribbon = UiFactory::CreateImage(card, "imgRibbon", Color::White(), "art/shop/offer_ribbon.svg");
    ribbon.raycastTarget = false;
    ribbon.preserveAspect = true;
    ribbon.rectTransform().AnchorAt({0.5f, 0}, {0, 500}, {760, 640}, {0.5f, 0.5f});
    Image& disc = UiFactory::CreateImage(card, "imgDisc", Color::White(), "art/shop/offer_disc.svg");
    disc.raycastTarget = false;
    disc.preserveAspect = true;
    disc.rectTransform().AnchorAt({0.5f, 0}, {0, 450}, {440, 440}, {0.5f, 0.5f});
    panel.imgDisc = &disc;
    RectTransform& rigRect = UiFactory::CreateObject(card.world(), "ske", &card);
    rigRect.AnchorAt({0.5f, 0}, {0, 720}, {560, 560}, {0.5f, 1});
    UiRig& rig = rigRect.gameObject().AddComponent<UiRig>();
    rig.raycastTarget = false;
    rig.origin = {0.5f, 0};
    rig.unitSize = 110;
    // The rig starts hidden, and Fill here keeps it so and shows the disc in its place.
    rigRect.gameObject().SetActive(false);
    panel.ske = &rig;

    panel.txtNameSong = &Line(card, "txtNameSong", 64, {0, 800}, {780, 90}, Color::White());
    panel.txtOfferCoin = &Line(card, "txtOfferCoin", 58, {45, 900}, {220, 80}, Color::Hex(0xFFE27A));
    Image& coin = UiFactory::CreateImage(card, "imgCoin", Color::White(), "art/ui/icon_coin.svg");
    coin.raycastTarget = false;
    coin.rectTransform().AnchorAt({0.5f, 0}, {-95, 900}, {76, 76}, {0.5f, 0.5f});
    panel.txtNotEnough = &Line(card, "txtNotEnough", 38, {0, 980}, {780, 56}, Color::Hex(0xFF9EC8));
    panel.formatNotEnough = Localization::GetTranslation("Short of coins? Watch a video for {0}");

    Button& buy = BuildButton(card, "btnBuyCoin", Localization::GetUpper("Buy and play"), ButtonArt::Green,
                              {0.5f, 1}, {0, -150}, {560, 160});
    buy.onClick.AddListener(panel, [&panel] { panel.OnClickBuyCoin(); });
    panel.btnBuyCoin = &buy;
    // Has the same place and size as the buy button, so only one of the two may be shown at a
    // time; Fill sees to that.
    Button& ads = BuildButton(card, "btnWatchAds", "", ButtonArt::Pink, {0.5f, 1}, {0, -150}, {560, 160});
    ads.onClick.AddListener(panel, [&panel] { panel.OnClickCoinAds(); });
    RectTransform& icon = UiFactory::CreateObject(card.world(), "imgVideo", &ads.rectTransform());
    icon.AnchorAt({0, 0.5f}, {80, -4}, {80, 80}, {0.5f, 0.5f});
    // The icon takes no raycasts, so a tap on it reaches the button beneath.
    UiFactory::CreateImage(icon, "imgVideoArt", Color::White(), "art/ui/icon_video.svg").raycastTarget =
        false;
    panel.btnWatchAds = &ads;
    panel.txtCoinAds = ButtonLabel(ads);
    Button& close = BuildCloseButton(card, "btnClose");
    close.onClick.AddListener(panel, [&panel] { panel.OnClickClose(); });
    panel.btnClose = &close;
}

PanelOfferSong& PanelOfferSong::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelOfferSong", {900, 1280}, Localization::GetUpper("Hot Deal"));
    auto& panel = frame.root->gameObject().AddComponent<PanelOfferSong>();
    panel.panelName = "PanelOfferSong";
    BuildCard(panel, frame);
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelOfferSong::Awake() {
    panelName = "PanelOfferSong";
}

// Songs priced at 0 or less are passed over. The result points at the list's own entry and
// freeModeConfig keeps that pointer, so the list must stay in place while the offer is in use.
const FreeModeConfig* PanelOfferSong::CheapestLockedSong() {
    const FreeModeConfig* best = nullptr;
    for (const FreeModeConfig& song : Data::FreeMode::GetListSongConfig()) {
        if (song.costSong <= 0 || song.isUnlock()) continue;
        if (!best || song.costSong < best->costSong) best = &song;
    }
    return best;
}

void PanelOfferSong::Show() {
    // Must come first: a refused offer leaves the MREC and the panel as they were.
    if (!Config()) return;
    Ads::MrecManager::ClearMrec();
    loading_ = false;
    PanelBase::Show();
    Fill();
    if (GameObject* mrec = objMrec.get()) mrec->SetActive(false);
}

// The counter goes back to 0 only in Fill, so an offer refused for lack of coins or a heart is
// still due at the next try. The song and price are stored before the last test and may change
// even when the result is false.
bool PanelOfferSong::Config() {
    if (VariableSystem::SessionShowOfferSong < VariableSystem::IndexShowOfferSong) return false;
    const FreeModeConfig* song = CheapestLockedSong();
    if (!song) return false;
    freeModeConfig = song;
    price = song->costSong;
    return ConfigNotEnoughCoin();
}

bool PanelOfferSong::ConfigNotEnoughCoin() {
    // With a price of 500 and an allowance of 100, 400 coins pass and 399 do not. One video pays
    // that same allowance, so it covers any gap let through here.
    return VariableSystem::StoreCoin() >= price - VariableSystem::CoinOfferNotEnough &&
           VariableSystem::StoreHeart() > 0;
}

// Also runs after a rewarded video, when the new balance can swap the video button for the buy
// button.
void PanelOfferSong::Fill() {
    VariableSystem::SessionShowOfferSong = 0;
    SetShown(imgDisc.get(), true);
    SetShown(ske.get(), false);
    if (Text* t = txtNameSong.get())
        t->SetText(freeModeConfig ? ActionHelper::GetSongTitle(freeModeConfig->nameSong) : std::string());
    if (Text* t = txtOfferCoin.get()) t->SetText(Format(format, price));
    if (Text* t = txtNotEnough.get()) t->SetText(Format(formatNotEnough, VariableSystem::CoinOfferNotEnough));
    // The video pays the fixed allowance, not the exact gap: 450 coins plus 100 against a price of
    // 500 leaves 50 after buying.
    if (Text* t = txtCoinAds.get())
        t->SetText(std::string("+").append(std::to_string(VariableSystem::CoinOfferNotEnough)));
    const bool enough = VariableSystem::StoreCoin() >= price;
    SetShown(btnBuyCoin.get(), enough);
    SetShown(btnWatchAds.get(), !enough);
    SetShown(txtNotEnough.get(), !enough);
}

void PanelOfferSong::OnClickBuyCoin() {
    if (loading_ || !isShowing()) return;
    SoundClick();
    if (VariableSystem::StoreCoin() < price) {
        if (openNotEnough) openNotEnough();
        return;
    }
    if (VariableSystem::StoreHeart() > 0) {
        Load();
        return;
    }
    // The heart popup may answer after this panel is gone, hence the handle. Load repeats the
    // unlock, heart and coin checks, since they may have changed by then.
    Handle<PanelOfferSong> self(this);
    if (openGetHeart)
        openGetHeart([self] {
            if (PanelOfferSong* p = self.get()) p->Load();
        });
}

void PanelOfferSong::OnClickCoinAds() {
    // waiting() keeps a second tap from asking for another video while one is pending.
    if (loading_ || !isShowing() || reward_.waiting()) return;
    Handle<PanelOfferSong> self(this);
    reward_.Ask(*this, WHERE(), VariableSystem::LevelCurrent(), [self](bool done) {
        PanelOfferSong* p = self.get();
        // Nothing is earned unless the request reports done while the panel still exists and is
        // showing.
        if (!p || !done || !p->isShowing()) return;
        Data::StoreCoin::Earn(VariableSystem::CoinOfferNotEnough, false);
        ActionHelper::LogRewardShow(p->WHERE(), "");
        p->Fill();
        // Goes through the ordinary buy path, so a player with no heart left gets the heart popup
        // here too.
        p->OnClickBuyCoin();
    });
}

void PanelOfferSong::Load() {
    const FreeModeConfig* song = freeModeConfig;
    if (loading_ || !song) return;
    if (song->isUnlock()) return;  // bought meanwhile, elsewhere: nothing is paid twice
    // Tested before Spend, so that no coins are taken when there is no heart to start the song
    // with.
    if (VariableSystem::StoreHeart() <= 0) return;
    if (!Data::StoreCoin::Spend(price)) {
        if (openNotEnough) openNotEnough();
        return;
    }
    // Set only once the coins are paid, so a refused attempt can be repeated, while later taps are
    // turned away at the top.
    loading_ = true;
    Ads::MrecManager::ClearMrec();
    song->SetIsUnlock(true);
    Data::StoreHeart::SpendHeart();
    VariableSystem::SaveDurably();  // the coins, the unlock and the heart, before the scene changes

    const int tab = Data::FreeMode::GetIdTabByNameSong(song->nameSong);
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    // Only the stored name is lower-cased; the lookups around it use the catalogue's own spelling.
    // The whole selection is set before the scene load below.
    VariableSystem::SetNameSong(Data::AsciiLower(song->nameSong));
    VariableSystem::SetCurrentSong(Data::FreeMode::GetIdSongByName(tab, song->nameSong));
    VariableSystem::SetIdTabSelected(tab);
    VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(song->nameSong));
    VariableSystem::SetIdBoss(Data::DataBoss::GetIDByNameBoss(song->nameBoss));
    VariableSystem::SetTypePlay(
        Data::FreeMode::GetTypePlay(tab, Data::FreeMode::GetIdSongByName(tab, song->nameSong)));
    world().LoadScene(SceneIndex::kGameplay);
}

// Show turned the MREC holder off, and it comes back on here rather than in Hide, so closing the
// offer has to go through this method. The pending video request is cancelled before the panel
// hides.
void PanelOfferSong::OnClickClose() {
    SoundClickExit();
    reward_.Cancel();
    Hide();
    if (GameObject* mrec = objMrec.get()) mrec->SetActive(true);
}

}  // namespace Quavera::UI
