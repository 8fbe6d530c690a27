/*
 * Builds and runs one row of the duet song list: a song's disc, title and stars, with Play once it
 * is unlocked or coin and video prices while it is locked. Create lays out the widgets, and Config
 * must follow, since it sets the id through which each handler looks up its catalogue record. Both
 * ways of buying end in OnUnlock, which animates the padlock and then redraws the row through
 * UpdateUI. The preview is a separate toggle whose isPlayingDemo flag drives the disc's spin in
 * Update and is cleared by StopRotateDemoImg.
 */
#include "ui/home/ElementListSongDuetMode.h"

#include "content/DataSong.h"
#include "currency/StoreCoin.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataQuest.h"
#include "state/DuetMode.h"
#include "state/Localization.h"
#include "state/SceneIndex.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {


// A picture centred on its position, with its proportions kept. It takes no raycasts, so an icon
// laid over a button does not catch the clicks meant for it.
Image& Picture(RectTransform& parent, const char* name, const std::string& sprite, Vec2 anchor, Vec2 position,
               Vec2 size) {
    Image& image = UiFactory::CreateImage(parent, name, Color::White(), sprite);
    image.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// One line of text that shrinks to its box instead of wrapping, so long titles stay inside the
// row. The outline scales with the type: size 50 gives a width of 4.
Text& Label(RectTransform& parent, const char* name, const std::string& text, float size, Vec2 anchor,
            Vec2 position, Vec2 box, Color color, Text::HAlign align = Text::HAlign::Center) {
    Text& t = UiFactory::CreateText(parent, name, text, size, FontFace::Display, color);
    t.rectTransform().AnchorAt(anchor, position, box, {0.5f, 0.5f});
    t.alignment = align;
    t.wrap = false;
    t.bestFit = true;
    t.outlineWidth = size * 0.08f;
    t.outlineColor = kArtOutline;
    return t;
}

// Switches the button's whole object on or off; an empty handle is skipped.
void SetShown(const Handle<Button>& button, bool on) {
    if (Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace

// An id past the end of the catalogue still gets a row, named by its number and without a disc
// picture. The title stays blank and the row's own id is not set from the parameter here, so
// Config has to run before the row is of use.
ElementListSongDuetMode& ElementListSongDuetMode::Create(RectTransform& parent, int id,
                                                         PopupListSongDuetMode& list) {
    World& world = parent.world();
    const DuetModeConfig* config = id < Data::DuetMode::SongsCount()
                                       ? &Data::DuetMode::GetListSongConfig()[static_cast<size_t>(id)]
                                       : nullptr;
    // Named by its song, as scripts address a row: ElementListSongDuetMode[thunder-run].btnPlay.
    RectTransform& rect = UiFactory::CreateObject(
        world, "ElementListSongDuetMode[" + (config ? config->nameSong : std::to_string(id)) + "]", &parent);
    // Rows stack down from the parent's top edge, one kHeight apart: row 0 is centred at half a
    // kHeight, row 2 at two and a half. Taking 16 off the height leaves that much space between
    // neighbours.
    rect.AnchorAt({0.5f, 0}, {0, kHeight * 0.5f + kHeight * static_cast<float>(id)}, {1000, kHeight - 16},
                  {0.5f, 0.5f});
    auto& row = rect.gameObject().AddComponent<ElementListSongDuetMode>();
    row.list_ = &list;
    UiFactory::CreateImage(rect, "imgRow", Color::White(), "art/ui/list_row.svg").raycastTarget = false;
    row.imgSong =
        &Picture(rect, "imgSong", config ? config->sprSong : std::string(), {0, 0.5f}, {110, 0}, {160, 160});
    // The preview button sits on the disc's edge, so the label can be seen turning.
    Button& demo = UiFactory::CreateButton(rect, "btnDemo", "", {72, 72}, Color::White(), 0);
    demo.rectTransform().AnchorAt({0, 0.5f}, {60, 50}, {72, 72}, {0.5f, 0.5f});
    Image& demoIcon = *demo.gameObject().GetComponent<Image>();
    // The button's own image is the icon, so starting or stopping a preview only has to swap this
    // sprite.
    demoIcon.sprite = row.sprSongPlay;
    row.imgPlayDemo = &demoIcon;
    demo.onClick.AddListener(row, [&row] { row.OnClickDemoMusic(); });
    row.btnDemo = &demo;
    row.imgLock = &Picture(rect, "imgLock", "art/ui/story_lock.svg", {0, 0.5f}, {110, 0}, {84, 84});

    row.txtNameSong = &Label(rect, "txtNameSong", "", 50, {0, 0.5f}, {470, -35}, {480, 64}, Color::White(),
                             Text::HAlign::Left);
    // Star centres fall at x = 265, 335 and 405; at 64 wide they leave 6 units between them.
    for (size_t i = 0; i < 3; ++i)
        row.imgStars[i] = &Picture(rect, "imgStar", row.sprStarGray, {0, 0.5f},
                                   {265.0f + 70.0f * static_cast<float>(i), 40}, {64, 64});

    // Play overlaps the area of the two price buttons below, which works because UpdateUI shows
    // Play only when unlocked and the prices only when locked.
    Button& play = BuildButton(rect, "btnPlay", Localization::GetUpper("Play"), ButtonArt::Green, {1, 0.5f},
                               {-140, 0}, {240, 130});
    play.onClick.AddListener(row, [&row] { row.OnClickPlay(); });
    row.btnPlay = &play;
    // The prices sit on the stars' line, under the name.
    Button& coin = BuildButton(rect, "btnBuyCoin", "", ButtonArt::Blue, {1, 0.5f}, {-320, 30}, {220, 100});
    Picture(coin.rectTransform(), "imgCoin", "art/ui/icon_coin.svg", {0, 0.5f}, {44, -4}, {60, 60});
    // The 76 inset keeps the price clear of the coin, whose right edge is at 44 + 30 = 74.
    if (Text* label = ButtonLabel(coin)) label->rectTransform().StretchFill({76, 6, 12, 18});
    row.txtPrice = ButtonLabel(coin);
    coin.onClick.AddListener(row, [&row] { row.OnClickBuyCoin(); });
    row.btnBuyCoin = &coin;
    Button& ads = BuildButton(rect, "btnBuyAds", "", ButtonArt::Pink, {1, 0.5f}, {-100, 30}, {190, 100});
    Picture(ads.rectTransform(), "imgVideo", "art/ui/icon_video.svg", {0, 0.5f}, {44, -4}, {60, 60});
    if (Text* label = ButtonLabel(ads)) label->rectTransform().StretchFill({76, 6, 12, 18});
    row.txtAds = ButtonLabel(ads);
    ads.onClick.AddListener(row, [&row] { row.OnClickBuyAds(); });
    row.btnBuyAds = &ads;
    return row;
}

// Null when id lies outside the catalogue on either side; callers check for it before using the
// record.
const DuetModeConfig* ElementListSongDuetMode::songConfig() const {
    const auto& songs = Data::DuetMode::GetListSongConfig();
    return id >= 0 && static_cast<size_t>(id) < songs.size() ? &songs[static_cast<size_t>(id)] : nullptr;
}

std::string ElementListSongDuetMode::NameSong() const {
    const DuetModeConfig* config = songConfig();
    return config ? config->nameSong : std::string();
}

bool ElementListSongDuetMode::IsSongUnlocked() const {
    const DuetModeConfig* config = songConfig();
    return config && config->IsUnlock();
}

// Binds the row to a song and draws it. The callback is later called with this id when a preview
// starts.
void ElementListSongDuetMode::Config(int id_, std::function<void(int)> callback_) {
    id = id_;
    callback = std::move(callback_);
    if (Text* name = txtNameSong.get()) name->SetText(ActionHelper::GetSongTitle(NameSong()));
    UpdateUI();
}

// Redraws the row from the stored state and can be called repeatedly. A locked song sold both ways
// shows both price buttons side by side.
void ElementListSongDuetMode::UpdateUI() {
    const DuetModeConfig* config = songConfig();
    if (!config) return;
    const bool unlocked = config->IsUnlock();
    SetShown(btnBuyCoin, !unlocked && config->IsForCoins());
    SetShown(btnBuyAds, !unlocked && config->IsForAds());
    SetShown(btnPlay, unlocked);
    if (Image* lock = imgLock.get()) {
        lock->gameObject().SetActive(!unlocked);
        // OnUnlock's animation leaves the padlock enlarged and transparent, so scale and colour
        // are put back for the next time it shows.
        lock->rectTransform().transform().localScale = {1, 1};
        lock->color = Color::White();
    }
    // Undoes the disabling done in OnUnlock.
    for (Button* b : {btnBuyCoin.get(), btnBuyAds.get()})
        if (b) b->interactable = true;
    if (Text* price = txtPrice.get()) price->SetText(std::to_string(config->costSong));
    UpdateStar();
    if (!unlocked) UpdateTxtAds();
}

// Gold fills from the left: a best of 2 makes stars 0 and 1 gold and star 2 gray. Locked songs
// show no stars at all.
void ElementListSongDuetMode::UpdateStar() {
    const DuetModeConfig* config = songConfig();
    const bool unlocked = config && config->IsUnlock();
    const int best = config ? config->CountStar() : 0;
    for (size_t i = 0; i < imgStars.size(); ++i) {
        Image* star = imgStars[i].get();
        if (!star) continue;
        star->gameObject().SetActive(unlocked);
        star->sprite = static_cast<int>(i) < best ? sprStarGold : sprStarGray;
    }
}

// Progress as watched/needed, for example "1/3".
void ElementListSongDuetMode::UpdateTxtAds() {
    const DuetModeConfig* config = songConfig();
    if (Text* ads = txtAds.get(); ads && config)
        ads->SetText(std::to_string(config->CountAdsWatched()) + "/" + std::to_string(config->costSongAds));
}

void ElementListSongDuetMode::OnClickBuyCoin() {
    const DuetModeConfig* config = songConfig();
    // A press while a video is pending is ignored, so the song cannot be bought with coins during
    // the wait.
    if (!config || config->IsUnlock() || !config->IsForCoins() || waiting_) return;
    SoundMusicManager::Cue(SoundCue::ClickButton);
    PopupListSongDuetMode* list = list_.get();
    Data::StoreCoin* counter = list ? list->storeCoinListSong.get() : nullptr;
    // A failed spend leaves the song locked and only offers the not-enough popup.
    if (!Data::StoreCoin::Spend(config->costSong)) {
        if (UIHomeManager* home = UIHomeManager::instance())
            home->ShowPopupNotEnough(TypeNotEnough::Coin, counter);
        return;
    }
    // The coins and the song reach the disk together, before the counter shows the spend.
    config->SetIsUnlock(true);
    VariableSystem::SaveDurably();
    if (counter) counter->SetCoin(config->costSong, -1);
    OnUnlock();
}

void ElementListSongDuetMode::OnClickBuyAds() {
    const DuetModeConfig* config = songConfig();
    if (!config || config->IsUnlock() || !config->IsForAds() || waiting_) return;
    SoundMusicManager::Cue(SoundCue::ClickButton);
    waiting_ = true;
    // The row may be destroyed before the video ends, so the callback holds a handle and checks it
    // instead of keeping a raw pointer.
    Handle<ElementListSongDuetMode> self(this);
    ActionHelper::ShowRewardAds(config->KEY_WHERE(), id + 1, [self](bool isComplete) {
        ElementListSongDuetMode* row = self.get();
        if (!row) return;
        // Cleared before the result is examined, so an unfinished video leaves the buttons usable
        // again.
        row->waiting_ = false;
        const DuetModeConfig* song = row->songConfig();
        if (!isComplete || !song) return;
        ActionHelper::LogRewardShow(song->KEY_WHERE(), song->nameSong);
        // The count is saved even when more videos are still needed; the result tells whether this
        // one completed the price.
        const bool unlocked = song->AddAdWatched();
        VariableSystem::SaveDurably();
        row->UpdateTxtAds();
        if (unlocked) row->OnUnlock();
    });
}

// Shared end of both purchases. The unlock is stored first, so it does not depend on the animation
// finishing, and the price buttons are disabled so they cannot be pressed while the padlock opens.
void ElementListSongDuetMode::OnUnlock() {
    if (const DuetModeConfig* config = songConfig()) config->SetIsUnlock(true);
    for (Button* b : {btnBuyCoin.get(), btnBuyAds.get()})
        if (b) b->interactable = false;
    Image* lock = imgLock.get();
    if (!lock) {
        SetUnlockSong();
        return;
    }
    Handle<ElementListSongDuetMode> self(this);
    UiTweens::Scale(lock->rectTransform(), 2.0f, 1.0f).SetEase(Ease::InBack).OnComplete([] {
        SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
    });
    // The delay matches the one-second scale, so the fade starts as the padlock reaches full size
    // and the row redraws about 1.5 seconds after the purchase.
    UiTweens::Fade(*lock, 0, 0.5f).SetDelay(1.0f).OnComplete([self] {
        if (ElementListSongDuetMode* row = self.get()) row->SetUnlockSong();
    });
}

void ElementListSongDuetMode::SetUnlockSong() {
    if (const DuetModeConfig* config = songConfig()) config->SetIsUnlock(true);
    UpdateUI();
}

void ElementListSongDuetMode::OnClickPlay() {
    const DuetModeConfig* config = songConfig();
    if (!config || !config->IsUnlock()) return;
    VariableSystem::SetTypeMode(NameMode::DuetMode);
    VariableSystem::SetNameSong(config->nameSong);  // lower case, as the catalogue's name rules keep it
    // The gameplay selection uses the song's id in DataSong, not this row's position in the duet
    // list.
    const int song = Data::DataSong::GetIdByNameSong(config->nameSong);
    VariableSystem::SetCurrentSong(song);
    VariableSystem::SetIDSong(song);
    VariableSystem::SetAutoPlay(false);
    VariableSystem::SetTypePlay(TypePlay::Easy);
    StopRotateDemoImg();
    Data::DataQuest::SetAmountQuest(Data::QuestEvent::PlayDuet, 1);
    SoundMusicManager::Cue(SoundCue::ClickButton);
    world().LoadScene(SceneIndex::kDuet);
}

// A toggle: the first press starts the preview in place of the home music, the second stops it and
// brings the home music back.
void ElementListSongDuetMode::OnClickDemoMusic() {
    const DuetModeConfig* config = songConfig();
    if (!config) return;
    if (isPlayingDemo) {
        StopRotateDemoImg();
        SoundMusicManager::MusicHome(true);
        return;
    }
    const std::optional<std::string> music = Data::DataSong::GetSongByName(config->nameSong);
    AudioDevice* device = world().service<AudioDevice>();
    AudioClipRef clip = music && device ? LoadClipAsset(*device, *music) : nullptr;
    // Checked before anything changes, so a song without a loadable clip leaves the home music
    // playing and the callback uncalled.
    if (!clip) {
        Log::Warn("no music to preview for duet song ", config->nameSong);
        return;
    }
    // Called before isPlayingDemo is set, so a listener that stops the rows' previews does not
    // cancel the one about to start.
    if (callback) callback(id);
    isPlayingDemo = true;
    SoundMusicManager::MusicHome(false);
    SoundMusicManager::PlayDemoMusic(clip, config->demoTimeStart);
    if (Image* icon = imgPlayDemo.get()) icon->sprite = sprSongPause;
}

// Can be called on an idle row: it resets the disc and icon, but the sound is stopped only if this
// row was playing, so another row's preview is not cut off. Restarting the home music is left to
// the caller.
void ElementListSongDuetMode::StopRotateDemoImg() {
    const bool was = isPlayingDemo;
    isPlayingDemo = false;
    if (Image* song = imgSong.get()) song->rectTransform().transform().localRotation = 0;
    if (Image* icon = imgPlayDemo.get()) icon->sprite = sprSongPlay;
    if (was) SoundMusicManager::StopDemoMusic();
}

void ElementListSongDuetMode::Update() {
    // One full turn takes kSpinSeconds, so a quarter of that time turns the disc 90 degrees.
    if (!isPlayingDemo) return;
    // Real time: the spin is the sound's companion, not the game's.
    if (Image* song = imgSong.get())
        song->rectTransform().transform().localRotation -= 360.0f / kSpinSeconds * Time::unscaledDeltaTime;
}

// Hiding the row ends its preview, since the button that would stop it is hidden too.
void ElementListSongDuetMode::OnDisable() {
    StopRotateDemoImg();
}

}  // namespace Quavera::UI::HomeUI
