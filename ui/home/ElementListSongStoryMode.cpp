/*
 * Builds one week's page of the story list and carries a press on it through to the gameplay
 * scene. Create lays out the card, keeps handles to its widgets and finishes with InitSong, which
 * fills the texts and hands over to ConfigButton for what shows in each state. Both the Play
 * button and a completed Try video end in Play, which stores the selection and checks for a heart,
 * then StartRun, which stores mode and difficulty, spends the heart and loads the scene. The
 * difficulty is not held on the page: it is stored through StoryMode under the week's first song
 * and read back from there. The playable flag is a copy taken by InitSong and InitScore, so
 * visibility follows a changed unlock only after one of them and then ConfigButton have run.
 */
#include "ui/home/ElementListSongStoryMode.h"

#include <algorithm>

#include "content/AsciiLower.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "state/SceneIndex.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/common/BossRig.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::StoryMode;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {

constexpr Color kYellow = Color::Hex(0xFFF27A);
constexpr Color kCyan = Color::Hex(0x7FF3FF);
constexpr Vec2 kCard{940, 1540};
// Canvas units per rig unit before the catalogue's scale: a boss of about three units stands about 450 tall
// at the usual scale of 0.8.
constexpr float kRigUnit = 200;

// Positions are measured from the top centre of the parent, with y growing downwards. The outline
// scales with the font, so size 88 gets about 7 units and size 50 gets 4.
Text& Label(RectTransform& parent, std::string name, float size, Color color, Vec2 position, Vec2 box) {
    Text& text = UiFactory::CreateText(parent, std::move(name), "", size, FontFace::Display, color);
    text.rectTransform().AnchorAt({0.5f, 0}, position, box);
    text.outlineWidth = size * 0.08f;
    text.outlineColor = kArtOutline;
    text.wrap = false;
    text.bestFit = true;
    return text;
}

// Raycasts are off so that a press on a picture goes to what lies behind it: the card for a swipe,
// or the button that holds the picture, as with the video icon on Try.
Image& Picture(RectTransform& parent, std::string name, std::string sprite) {
    Image& image = UiFactory::CreateImage(parent, std::move(name), Color::White(), std::move(sprite));
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

// The sprite goes on the button's own Image, so the factory must have put one on that object. The
// pivot is the centre: an arrow 110 wide placed at x 55 from the left edge of the switch has its
// own left side exactly on that edge.
Button& ArrowButton(RectTransform& parent, std::string name, const char* sprite, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    Button& button = UiFactory::CreateButton(parent, std::move(name), "", size, Color::White(), 0);
    auto* image = button.gameObject().GetComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    button.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    return button;
}

::TypePlay Step(::TypePlay from, int id) {
    // id 0 up, id 1 down, each wrapping round the three difficulties.
    static constexpr ::TypePlay order[] = {::TypePlay::Easy, ::TypePlay::Normal, ::TypePlay::Hard};
    // A difficulty that is not in the table keeps position 0 and is therefore stepped as if it
    // were Easy.
    int at = 0;
    for (int i = 0; i < 3; ++i)
        if (order[i] == from) at = i;
    // Adding 2 modulo 3 is one step back without going negative. From Easy (0), id 1 gives 2,
    // Hard; from Hard (2), id 0 gives 3 % 3 = 0, Easy. An id other than 0 steps down.
    return order[(at + (id == 0 ? 1 : 2)) % 3];
}

}  // namespace

std::string ElementListSongStoryMode::ObjectName(int idWeek) {
    return "ElementListSongStoryMode[" + std::to_string(idWeek + 1) + "]";
}

ElementListSongStoryMode& ElementListSongStoryMode::Create(RectTransform& strip, int week) {
    World& world = strip.world();
    RectTransform& page = UiFactory::CreateObject(world, ObjectName(week), &strip);
    page.StretchFill();
    auto& element = page.gameObject().AddComponent<ElementListSongStoryMode>();
    element.idWeek = week;
    const auto& weeks = StoryMode::GetListSongConfig();
    // A week outside the catalogue leaves idSong empty. The page is still built, and the empty
    // list is what later keeps it from being playable, tried or given a difficulty.
    if (week >= 0 && week < static_cast<int>(weeks.size()))
        for (int i = 0; i < static_cast<int>(weeks[static_cast<size_t>(week)].listSongStoryMode.size()); ++i)
            element.idSong.push_back(i);

    RectTransform& card = UiFactory::CreateObject(world, "objCard", &page);
    card.AnchorAt({0.5f, 0.5f}, {0, -10}, kCard);
    // The card catches presses, so a swipe that starts on it drags the strip.
    UiFactory::CreateImage(card, "imgCard", Color::White(), "art/ui/story_card.svg");

    Text& title = Label(card, "txtNameSong", 88, kYellow, {0, 52}, {760, 116});
    title.shadow = true;
    element.txtNameSong = &title;

    Image& spot = Picture(card, "imgSpot", "art/ui/home_spot.svg");
    spot.rectTransform().AnchorAt({0.5f, 0}, {0, 150}, {760, 560});

    RectTransform& bossBox = UiFactory::CreateObject(world, "objBoss", &card);
    // The pivot is at the bottom, so the box stands on y 545 and reaches up 480 units to y 65. The
    // rig's rect uses the same bottom edge, which keeps the boss's ground line fixed whatever its
    // height.
    bossBox.AnchorAt({0.5f, 0}, {0, 545}, {640, 480}, {0.5f, 1});
    RectTransform& rigRect = UiFactory::CreateObject(world, "skeletonBoss", &bossBox);
    rigRect.AnchorAt({0.5f, 1}, {0, 0}, {640, 480}, {0.5f, 1});
    UiRig& rig = rigRect.gameObject().AddComponent<UiRig>();
    rig.raycastTarget = false;
    rig.origin = {0.5f, 0};
    rig.unitSize = kRigUnit;
    element.skeletonBoss = &rig;

    Image& bossPlate = UiFactory::CreatePanel(card, "imgBossPlate", Color::Hex(0x120630, 0.82f), 40);
    bossPlate.raycastTarget = false;
    bossPlate.rectTransform().AnchorAt({0.5f, 0}, {0, 655}, {700, 84});
    Text& boss = Label(bossPlate.rectTransform(), "txtNameBoss", 46, kCyan, {0, 8}, {640, 70});
    element.txtNameBoss = &boss;

    RectTransform& songs = UiFactory::CreateObject(world, "objListSong", &card);
    // The height fits three song lines: 3 * 88 plus two gaps of 12 is 288. The box hangs from y
    // 768 and so ends at 1056, just above the score at 1088; a change to the line height or gap
    // has to be carried over here.
    songs.AnchorAt({0.5f, 0}, {0, 768}, {780, 288}, {0.5f, 0});
    element.objListSong = &songs;

    Text& score = Label(card, "txtScore", 50, kYellow, {0, 1088}, {760, 64});
    element.txtScore = &score;

    RectTransform& difficulty = UiFactory::CreateObject(world, "objDifficul", &card);
    difficulty.AnchorAt({0.5f, 0}, {0, 1166}, {620, 110});
    element.objDifficul = &difficulty;
    Image& pill = UiFactory::CreatePanel(difficulty, "imgDifficul", Color::Hex(0x120630, 0.82f), 48);
    pill.raycastTarget = false;
    pill.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {420, 96});
    Text& level = Label(difficulty, "txtDifficul", 54, Color::White(), {0, 15}, {360, 80});
    element.txtDifficul = &level;
    // Left steps down, right steps up, as a reader expects of arrows either side of a value.
    Button& down = ArrowButton(difficulty, "btnBackDifficul", "art/ui/story_arrow_left.svg", {0, 0.5f},
                               {55, 0}, {110, 110});
    down.onClick.AddListener(element, [&element] { element.OnClickChangeDifficul(1); });
    element.btnBackDifficul = &down;
    Button& up = ArrowButton(difficulty, "btnNextDifficul", "art/ui/story_arrow_right.svg", {1, 0.5f},
                             {-55, 0}, {110, 110});
    up.onClick.AddListener(element, [&element] { element.OnClickChangeDifficul(0); });
    element.btnNextDifficul = &up;

    Text& notice = UiFactory::CreateText(card, "txtNoti", Localization::GetTranslation("Story Week Locked"),
                                         38, FontFace::TextBold, Color::Hex(0xFFE3F3));
    // The notice lies over the same area as the difficulty switch. ConfigButton shows one or the
    // other by isUnLock, so they are not seen together.
    notice.rectTransform().AnchorAt({0.5f, 0}, {0, 1160}, {800, 130});
    notice.shadow = true;
    notice.bestFit = true;
    element.txtNoti = &notice;

    Button& play = BuildButton(card, "btnPlay", Localization::GetUpper("Play"), ButtonArt::Green, {0.5f, 1},
                               {0, -140}, {560, 170});
    play.onClick.AddListener(element, [&element] { element.OnClickPlay(); });
    element.btnPlay = &play;

    // Try has the same place and size as Play for the same reason: ConfigButton does not show both
    // at once.
    Button& tryButton = BuildButton(card, "btnTry", Localization::GetUpper("Try"), ButtonArt::Pink, {0.5f, 1},
                                    {0, -140}, {560, 170});
    if (Text* label = ButtonLabel(tryButton)) label->rectTransform().StretchFill({150, 6, 40, 20});
    Image& video = Picture(tryButton.rectTransform(), "imgVideo", "art/ui/icon_video.svg");
    video.rectTransform().AnchorAt({0, 0.5f}, {125, -10}, {110, 86}, {0.5f, 0.5f});
    tryButton.onClick.AddListener(element, [&element] { element.OnClickTry(); });
    element.btnTry = &tryButton;

    Image& badge = Picture(card, "imgNoti", "art/ui/badge_new.svg");
    badge.rectTransform().AnchorAt({1, 0}, {-70, 70}, {110, 110}, {0.5f, 0.5f});
    // Hidden until CheckUnlockAllSongFirst or the start of a run decides otherwise; InitSong does
    // not touch the badge.
    badge.gameObject().SetActive(false);
    element.imgNoti = &badge;

    // Has to come last, because InitSong and ConfigButton reach the widgets through the handles
    // set above and skip those that are still empty.
    element.InitSong(true);
    return element;
}

::TypePlay ElementListSongStoryMode::Difficulty() const {
    return StoryMode::GetTypePlay(idWeek, 0);
}

// The flags are kept by lower-cased song name, not by week, so a song that two weeks share counts
// for both. This does not ask whether the week is open; CheckUnlockAllSongFirst adds that
// condition.
bool ElementListSongStoryMode::HasNewSong(int week) {
    const auto& weeks = StoryMode::GetListSongConfig();
    if (week < 0 || week >= static_cast<int>(weeks.size())) return false;
    for (const SongInfor& song : weeks[static_cast<size_t>(week)].listSongStoryMode)
        if (VariableSystem::GetUnlockAllSongStoryMode(Data::AsciiLower(song.nameSong))) return true;
    return false;
}

void ElementListSongStoryMode::NoteUnlockInFreeMode(std::string_view nameSong) {
    const std::string lower = Data::AsciiLower(nameSong);
    const std::optional<int> week = StoryMode::GetIDWeekByNameSong(lower);
    // The free-mode unlock has to be stored before this is called. If the song is the last one its
    // week was waiting for, the week would otherwise still read as locked and nothing would be
    // marked.
    if (!week || !StoryMode::CheckUnlock(*week)) return;
    VariableSystem::SetUnlockAllSongStoryMode(lower, 1);
    const std::vector<int> order = VariableSystem::GetListIDWeekSort();
    // The search keeps a week from entering the order twice when several of its songs are unlocked
    // one after another.
    if (std::find(order.begin(), order.end(), *week) == order.end())
        VariableSystem::SetListIDWeekSort(nameSong);
}

void ElementListSongStoryMode::InitSong(bool init) {
    // A week without songs is not playable, whatever CheckUnlock answers for it. The flag is set
    // first because ConfigButton, at the end, chooses the buttons by it.
    isUnLock = !idSong.empty() && StoryMode::CheckUnlock(idWeek);
    // Kept on the page because Play later turns it into the boss id of the run.
    nameBoss = StoryMode::GetNameBoss(idWeek, 0);
    const int id = Data::DataBoss::GetIDByNameBoss(nameBoss);
    const std::string bossName = Localization::ToUpper(Data::DataBoss::GetNameBossShow(nameBoss));

    if (init) {
        if (UiRig* rig = skeletonBoss.get())
            DressBossRig(*rig, nameBoss, Data::DataBoss::GetPositionLoadSkeletonInListSongStoryMode(id),
                         Data::DataBoss::GetLocalScaleLoadBossInListSongStoryMode(id));
        if (RectTransform* list = objListSong.get()) {
            // Old lines are destroyed before new ones are made, so a second call with init set
            // does not leave duplicates under the list or stale handles in listTextContent.
            for (const Handle<RectTransform>& line : listTextContent)
                if (RectTransform* l = line.get()) world().Destroy(l->gameObject());
            listTextContent.clear();
            for (int i : idSong) {
                const std::string name = StoryMode::GetNameSongByID(idWeek, i);
                Image& row =
                    UiFactory::CreatePanel(*list, "txtNameSongContent[" + std::to_string(i + 1) + "]",
                                           Color::Hex(0x120630, 0.7f), 40);
                row.raycastTarget = false;
                RectTransform& rect = row.rectTransform();
                // Every line starts at the top of the list; StackVertically spreads them out once
                // all are made.
                rect.AnchorAt({0.5f, 0}, {0, 0}, {780, 88}, {0.5f, 0});
                // The lock marker is the line's first child; the number stands where it was once open.
                Image& lock = Picture(rect, "imgLock", "art/ui/story_lock.svg");
                lock.rectTransform().AnchorAt({0, 0.5f}, {60, 0}, {68, 68}, {0.5f, 0.5f});
                // The number has to be the line's second child, because ConfigButton switches lock
                // and number by child index. A widget added before either of them would be toggled
                // in its place.
                Text& number = UiFactory::CreateText(rect, "txtNumber", std::to_string(i + 1), 50,
                                                     FontFace::Display, kYellow);
                number.rectTransform().AnchorAt({0, 0.5f}, {60, 0}, {68, 68}, {0.5f, 0.5f});
                number.outlineWidth = 4;
                number.outlineColor = kArtOutline;
                Text& text = UiFactory::CreateText(rect, "txtNameSong", ActionHelper::GetSongTitle(name), 44,
                                                   FontFace::Display, Color::White());
                text.rectTransform().StretchFill({125, 8, 30, 8});
                text.alignment = Text::HAlign::Left;
                text.wrap = false;
                text.bestFit = true;
                text.outlineWidth = 4;
                text.outlineColor = kArtOutline;
                listTextContent.push_back(&rect);
            }
            UiFactory::StackVertically(*list, 12, 0);
        }
    }

    if (Text* title = txtNameSong.get()) {
        // A Normal week is titled by its index plus one, so index 0 reads as week 1, while a Mod
        // week is titled by its boss. Other types get an empty title.
        switch (StoryMode::GetTypeSong(idWeek)) {
            case TypeSong::Normal:
                title->SetText(Localization::GetUpper("Week") + " " +
                               std::to_string(StoryMode::GetIndexWeek(idWeek) + 1));
                break;
            case TypeSong::Mod:
                title->SetText("VS. " + bossName);
                break;
            default:
                title->SetText("");
                break;
        }
    }
    if (Text* boss = txtNameBoss.get()) boss->SetText(Localization::GetUpper("Boss") + ": " + bossName);
    if (Text* score = txtScore.get())
        score->SetText(Localization::GetUpper("High score") + ": " +
                       std::to_string(StoryMode::GetMaxScore(idWeek)));
    ConfigButton();
}

void ElementListSongStoryMode::InitScore() {
    if (Text* score = txtScore.get())
        score->SetText(Localization::GetUpper("High score") + ": " +
                       std::to_string(StoryMode::GetMaxScore(idWeek)));
    isUnLock = !idSong.empty() && StoryMode::CheckUnlock(idWeek);
    // The reset is skipped for an empty week, which has no first song to store it under. Buttons
    // and lock markers are not refreshed here, only the score and the difficulty label.
    if (!idSong.empty()) StoryMode::SetTypePlay(idWeek, 0, ::TypePlay::Easy);
    ShowDifficulty();
}

void ElementListSongStoryMode::ShowDifficulty() {
    if (Text* label = txtDifficul.get()) label->SetText(ActionHelper::GetLocalizeTypePlay(Difficulty()));
}

void ElementListSongStoryMode::ConfigButton() {
    for (size_t i = 0; i < listTextContent.size(); ++i) {
        RectTransform* line = listTextContent[i].get();
        // Both children are fetched by index below, so a line that is gone or has fewer than two
        // children is passed over.
        if (!line || line->transform().childCount() < 2) continue;
        // The line's index doubles as the song's position in the week, which holds because
        // InitSong adds one line per idSong entry, in order.
        const bool open = StoryMode::CheckUnlockSong(StoryMode::GetNameSongByID(idWeek, static_cast<int>(i)));
        line->transform().GetChild(0)->gameObject().SetActive(!open);
        line->transform().GetChild(1)->gameObject().SetActive(open);
    }
    if (RectTransform* group = objDifficul.get()) group->gameObject().SetActive(isUnLock);
    if (Button* play = btnPlay.get()) play->gameObject().SetActive(isUnLock);
    // There are three states: a playable week shows the switch and Play, a locked week with songs
    // shows Try and the notice, and a week without songs shows the notice alone.
    if (Button* t = btnTry.get()) t->gameObject().SetActive(!isUnLock && !idSong.empty());
    if (Text* notice = txtNoti.get()) notice->gameObject().SetActive(!isUnLock);
    ShowDifficulty();
}

void ElementListSongStoryMode::CheckUnlockAllSongFirst() {
    if (Image* badge = imgNoti.get()) badge->gameObject().SetActive(isUnLock && HasNewSong(idWeek));
}

void ElementListSongStoryMode::OnClickChangeDifficul(int id) {
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (idSong.empty()) return;
    // Only position 0 is written, since that is the one Difficulty reads; StartRun copies the
    // value to the week's other songs.
    StoryMode::SetTypePlay(idWeek, 0, Step(Difficulty(), id));
    ShowDifficulty();
}

void ElementListSongStoryMode::OnClickPlay() {
    isTry = false;
    Play();
}

void ElementListSongStoryMode::Play() {
    // Once a run has started, further presses do nothing while the scene loads. The flag is set
    // only after the heart is spent, so a start that stopped earlier can be tried again.
    if (started_) return;
    if (idSong.empty()) {
        Log::Warn("story week ", idWeek, " has no songs; it cannot be played");
        return;
    }
    // isUnLock is not asked here, which lets the trial of a locked week take the same path. The
    // selection is written before the heart check, so it stays stored even when the heart popup
    // opens instead of a run.
    const std::string name = Data::AsciiLower(StoryMode::GetNameSongByID(idWeek, 0));
    VariableSystem::SetNameSong(name);
    VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(name));
    VariableSystem::SetIdBoss(Data::DataBoss::GetIDByNameBoss(nameBoss));
    VariableSystem::SetCurrentWeek(idWeek);
    VariableSystem::SetCurrentSong(0);
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (VariableSystem::StoreHeart() <= 0) {
        if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPopupGetHeart(nullptr);
        return;
    }
    StartRun();
}

void ElementListSongStoryMode::StartRun() {
    // The difficulty is read under the current mode's keys, which the home's story button already made
    // StoryMode; it is set again before the copy so the week's songs all get story-mode keys.
    const ::TypePlay difficulty = Difficulty();
    VariableSystem::SetTypePlay(difficulty);
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    for (int i : idSong) StoryMode::SetTypePlay(idWeek, i, difficulty);
    if (HasNewSong(idWeek)) {
        if (Image* badge = imgNoti.get()) badge->gameObject().SetActive(true);
        // Starting the week clears the new flag on all its songs, so HasNewSong is false for it
        // until another unlock marks one.
        for (int i : idSong)
            VariableSystem::SetUnlockAllSongStoryMode(
                Data::AsciiLower(StoryMode::GetNameSongByID(idWeek, i)), 0);
    }
    VariableSystem::SetTotalScore(0);
    // When no heart can be spent, the method leaves with started_ still false and the scene
    // unchanged. The run is noted only after this point, so a failed start is not recorded as one.
    if (!Data::StoreHeart::SpendHeart()) return;
    StoryMode::NoteRunStart(idWeek, difficulty);
    started_ = true;
    world().LoadScene(SceneIndex::kGameplay);
}

void ElementListSongStoryMode::OnClickTry() {
    SoundMusicManager::Cue(SoundCue::ClickButton);
    // waiting_ covers the time from asking for the video to its answer, so a second press cannot
    // ask for another.
    if (waiting_ || started_ || idSong.empty()) return;
    // Checked before the video because the trial spends a heart too; without this a player could
    // watch it through and then be turned away.
    if (VariableSystem::StoreHeart() <= 0) {
        if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPopupGetHeart(nullptr);
        return;
    }
    waiting_ = true;
    // The answer may come after the page has been destroyed, so the callback holds a handle and
    // looks the page up again instead of keeping a raw pointer.
    Handle<ElementListSongStoryMode> self(this);
    ActionHelper::ShowRewardAds("TrySongStoryMode", 0, [self](bool isComplete) {
        ElementListSongStoryMode* page = self.get();
        if (!page) return;
        // Cleared before the result is looked at, so a refused or broken-off video leaves Try
        // usable again.
        page->waiting_ = false;
        if (!isComplete) return;
        ActionHelper::LogRewardShow("Reward_TrySongStoryMode",
                                    Data::AsciiLower(StoryMode::GetNameSongByID(page->idWeek, 0)));
        page->isTry = true;
        // Play checks the hearts once more, as the count may have changed while the video ran.
        page->Play();
    });
}

}  // namespace Quavera::UI::HomeUI
