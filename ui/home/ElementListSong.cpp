#include "ui/home/ElementListSong.h"

#include <algorithm>
#include <cmath>

#include "content/AsciiLower.h"
#include "content/DataSong.h"
#include "gameplay/PracticeSelection.h"
#include "platform/audio/ClipFileInfo.h"
#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataQuest.h"
#include "state/Localization.h"
#include "state/SceneIndex.h"
#include "profile/VariableSystem.h"
#include "ui/common/BossRig.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/ElementListSongStoryMode.h"
#include "ui/home/HomeMusic.h"
#include "ui/home/PanelPractice.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {

// A locked song's boss stands in the dark, a silhouette with a hint of its colours.
constexpr Color kLockedBoss = Color::Hex(0x5A4A8A);
// Canvas units per rig unit before the catalogue's scale: a boss of 3.1 units at 0.45 stands about 245 tall,
// so its head reaches the window's top while its feet stand below the frame.
constexpr float kBossUnit = 175;
constexpr float kLockUnit = 96;
constexpr Vec2 kWindowSize{290, 262};
constexpr float kWindowFromRight = 171;
constexpr int kSparks = 12;

Text& Label(RectTransform& parent, std::string name, std::string text, float size, Color color,
            Text::HAlign align = Text::HAlign::Center) {
    Text& label =
        UiFactory::CreateText(parent, std::move(name), std::move(text), size, FontFace::Display, color);
    label.outlineWidth = 5;
    label.outlineColor = kArtOutline;
    label.alignment = align;
    label.wrap = false;
    label.bestFit = true;
    label.minFontSize = size * 0.5f;
    return label;
}

Image& Picture(RectTransform& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 position,
               Vec2 size) {
    Image& image = UiFactory::CreateImage(parent, std::move(name), Color::White(), std::move(sprite));
    // The picture lets presses through, so an icon on a button does not take the button's click.
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    return image;
}

// A glossy button with an icon at its left and its label to the right of it.
Button& IconButton(RectTransform& parent, std::string name, ButtonArt art, Vec2 position, Vec2 size,
                   const char* icon, Vec2 iconSize) {
    // The label starts empty but is still created, because the caller fills it later with a price,
    // a video count or a word.
    Button& button = BuildButton(parent, std::move(name), "", art, {0, 0}, position, size);
    if (Text* text = ButtonLabel(button)) {
        text->fontSize = size.y * 0.44f;
        text->bestFit = true;
        text->minFontSize = size.y * 0.25f;
        // The left inset leaves room for the icon. With an icon 64 wide, the icon spans 22 to 86
        // and the label starts at 94.
        text->rectTransform().StretchFill({iconSize.x + 30, 6, 22, size.y * 0.12f});
    }
    // The position is the icon's centre, so half its width is added to the margin of 22; the small
    // negative y lifts it by a twentieth of the button's height.
    Picture(button.rectTransform(), "imgIcon", icon, {0, 0.5f}, {22 + iconSize.x * 0.5f, -size.y * 0.05f},
            iconSize);
    return button;
}

Button& ArrowButton(RectTransform& parent, std::string name, const char* sprite, Vec2 anchor, Vec2 position) {
    Button& button = UiFactory::CreateButton(parent, std::move(name), "", {92, 92}, Color::White(), 0);
    // The arrow is drawn by the button's own Image, so the picture and the press area are the same
    // 92 by 92 box.
    button.gameObject().GetComponent<Image>()->sprite = sprite;
    button.rectTransform().AnchorAt(anchor, position, {92, 92}, {0.5f, 0.5f});
    return button;
}

// Accepts null, so callers can pass a handle's get() straight in. The whole object is switched,
// children included.
void SetShown(Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

// The grade badge of a percentage: the catalogue's picture, else ours.
std::string GradeBadge(float ratio) {
    const std::string grade = ActionHelper::GetText(ratio);
    const std::string ours =
        "art/ui/grade_" + Data::AsciiLower(grade.empty() ? std::string("d") : grade) + ".svg";
    const std::string badge = Resources::FirstFile({Data::DataSong::GetSprRating(grade), ours});
    return badge.empty() ? "art/ui/grade_d.svg" : badge;
}

constexpr Color DifficultyColor(::TypePlay type) {
    switch (type) {
        case ::TypePlay::Easy:
            return Color::Hex(0x8CFFA8);
        case ::TypePlay::Normal:
            return Color::Hex(0x7FF3FF);
        case ::TypePlay::Hard:
            return Color::Hex(0xFF8FA0);
    }
    // Reached only by a value outside the three difficulties, since each case above returns.
    return Color::White();
}

// The idle bop stretched to a whole number of beats of the home music, so every boss of the list bops on it.
float BeatScale(const UiRig& rig) {
    // A scale of 1 is the rig's own speed. It is the answer whenever there is nothing to fit, and
    // the length and beat check below also keeps the divisions away from zero.
    if (!rig.data() || !rig.HasAnimation("idle")) return 1;
    const float beat = HomeMusicBeat();
    const float length = rig.Duration("idle");
    if (length <= 0 || beat <= 0) return 1;
    // Rounds to the nearest count of beats but at least one. An idle of 0.2 s against a beat of
    // 0.5 s rounds to 0 and is raised to 1, which keeps the divisor above zero.
    const float beats = std::max(1.0f, std::round(length / beat));
    // An idle of 1.1 s with a beat of 0.5 s gets 2 beats, so it must last 1.0 s and plays at a
    // scale of 1.1.
    return length / (beats * beat);
}

::TypePlay StepUp(::TypePlay type) {
    // The steps form a ring, so the right arrow has no end stop: Hard goes on to Easy.
    switch (type) {
        case ::TypePlay::Easy:
            return ::TypePlay::Normal;
        case ::TypePlay::Normal:
            return ::TypePlay::Hard;
        case ::TypePlay::Hard:
            return ::TypePlay::Easy;
    }
    return ::TypePlay::Normal;
}

::TypePlay StepDown(::TypePlay type) {
    // The exact reverse of StepUp: one press of each arrow brings the difficulty back to where it
    // was.
    switch (type) {
        case ::TypePlay::Easy:
            return ::TypePlay::Hard;
        case ::TypePlay::Normal:
            return ::TypePlay::Easy;
        case ::TypePlay::Hard:
            return ::TypePlay::Normal;
    }
    return ::TypePlay::Normal;
}

}  // namespace

std::string ElementListSong::ObjectName(const std::string& nameSong) {
    return "ElementListSong[" + nameSong + "]";
}

ElementListSong& ElementListSong::Create(RectTransform& content, int tab, int position,
                                         const std::string& name) {
    World& world = content.world();
    RectTransform& row = UiFactory::CreateObject(world, ObjectName(name), &content);
    row.anchorMin = {0.5f, 0};
    row.anchorMax = {0.5f, 0};
    row.pivot = {0.5f, 0};
    row.sizeDelta = {kWidth, kHeight};
    auto& element = row.gameObject().AddComponent<ElementListSong>();
    element.idTab = tab;
    element.idSong = position;
    element.nameSong = name;

    // The card's art carries its own shadow, 10 units below the row.
    Image& card = UiFactory::CreateImage(row, "imgCard", Color::White(), "art/ui/list_row.svg");
    card.raycastTarget = true;
    card.rectTransform().AnchorAt({0, 0}, {0, 0}, {kWidth, kHeight + 10}, {0, 0});

    // The left side: name, best score, grade, and the controls along the bottom.
    Text& title =
        Label(row, "txtNameSong", ActionHelper::GetSongTitle(name), 56, Color::White(), Text::HAlign::Left);
    title.rectTransform().AnchorAt({0, 0}, {52, 32}, {500, 74}, {0, 0});
    title.shadow = true;
    element.txtNameSong = &title;

    RectTransform& score = UiFactory::CreateObject(world, "objScore", &row);
    score.AnchorAt({0, 0}, {52, 112}, {480, 58}, {0, 0});
    Picture(score, "imgBest", "art/ui/icon_best.svg", {0, 0.5f}, {30, -2}, {60, 50});
    Text& best = Label(score, "txtScore", "0", 44, Color::Hex(0xFFD23F), Text::HAlign::Left);
    best.rectTransform().StretchFill({72, 0, 0, 0});
    element.objScore = &score;
    element.txtScore = &best;

    // A locked song names its boss where an unlocked one shows its best.
    Text& rival = Label(row, "txtNameBoss", "", 38, Color::Hex(0xC8ADFF), Text::HAlign::Left);
    rival.outlineWidth = 4;
    rival.rectTransform().AnchorAt({0, 0}, {54, 114}, {560, 54}, {0, 0});
    element.txtNameBoss = &rival;

    Image& plate = UiFactory::CreatePanel(row, "imgLock", Color::Hex(0x120630, 0.7f), 56);
    plate.raycastTarget = false;
    plate.rectTransform().AnchorAt({0, 0}, {614, 104}, {112, 112}, {0.5f, 0.5f});
    Image& grade =
        Picture(plate.rectTransform(), "imgRating", "art/ui/grade_d.svg", {0.5f, 0.5f}, {0, 0}, {124, 124});
    grade.transform().SetAsFirstSibling();
    element.imgLock = &plate;

    constexpr float kControlsY = 216;
    Button& buy = IconButton(row, "btnBuy", ButtonArt::Blue, {52 + 145, kControlsY}, {290, 100},
                             "art/ui/icon_coin.svg", {64, 64});
    buy.onClick.AddListener(element, [&element] { element.OnClickBuy(); });
    element.btnBuy = &buy;
    element.txtCoin = ButtonLabel(buy);
    Button& ads = IconButton(row, "btnWatchAds", ButtonArt::Pink, {52 + 290 + 22 + 145, kControlsY},
                             {290, 100}, "art/ui/icon_video.svg", {70, 55});
    ads.onClick.AddListener(element, [&element] { element.OnClickUnlockAds(); });
    element.btnWatchAds = &ads;
    element.txtAds = ButtonLabel(ads);

    RectTransform& difficulty = UiFactory::CreateObject(world, "objDifficul", &row);
    difficulty.AnchorAt({0, 0}, {52 + 170, kControlsY}, {340, 100}, {0.5f, 0.5f});
    Image& pill = UiFactory::CreatePanel(difficulty, "imgDifficul", Color::Hex(0x120630, 0.85f), 50);
    pill.raycastTarget = false;
    pill.rectTransform().StretchFill({30, 8, 30, 8});
    for (int i = 0; i < 3; ++i) {
        const auto type = static_cast<::TypePlay>(i);
        Text& text = Label(difficulty, "txtDifficul[" + std::to_string(i) + "]",
                           ActionHelper::GetLocalizeTypePlay(type), 40, DifficultyColor(type));
        text.rectTransform().StretchFill({90, 6, 90, 10});
        element.txtDifficul[static_cast<size_t>(i)] = &text;
    }
    // Left steps down, right steps up, as a reader expects of arrows either side of a value.
    Button& down =
        ArrowButton(difficulty, "btnBackDifficul", "art/ui/list_arrow_left.svg", {0, 0.5f}, {46, 0});
    down.onClick.AddListener(element, [&element] { element.OnClickChangeDifficul(1); });
    element.btnBackDifficul = &down;
    Button& up =
        ArrowButton(difficulty, "btnNextDifficul", "art/ui/list_arrow_right.svg", {1, 0.5f}, {-46, 0});
    up.onClick.AddListener(element, [&element] { element.OnClickChangeDifficul(0); });
    element.btnNextDifficul = &up;
    element.objDifficul = &difficulty;

    Button& play = BuildButton(row, "btnPlay", Localization::GetUpper("Play"), ButtonArt::Green, {0, 0},
                               {52 + 340 + 20 + 122, kControlsY}, {244, 104});
    play.onClick.AddListener(element, [&element] { element.OnClickPlay(); });
    element.btnPlay = &play;
    Button& practice = BuildButton(row, "btnPractice", Localization::GetUpper("Practice"), ButtonArt::Blue, {0, 0},
                                   {52 + 340 + 20 + 122, kControlsY - 92}, {244, 64});
    if (Text* label = ButtonLabel(practice)) label->fontSize = 28;
    practice.onClick.AddListener(element, [&element] { element.OnClickPractice(); });
    element.btnPractice = &practice;

    // The right side: the boss in its neon window, under a padlock while the song is locked.
    Image& frame = UiFactory::CreateImage(row, "imgFrameRight", Color::White(), element.sprFrameRight[0]);
    frame.raycastTarget = false;
    frame.rectTransform().AnchorAt({1, 0.5f}, {-kWindowFromRight, -4}, kWindowSize, {0.5f, 0.5f});
    element.imgFrameRight = &frame;
    RectTransform& window = frame.rectTransform();

    RectTransform& stage = UiFactory::CreateObject(world, "objBoss", &window);
    stage.StretchFill({20, 19, 20, 20});
    stage.gameObject().AddComponent<RectMask>();
    RectTransform& bossRect = UiFactory::CreateObject(world, "skeletonBoss", &stage);
    bossRect.AnchorAt({0.5f, 1}, {0, 0}, {250, 250}, {0.5f, 1});
    UiRig& boss = bossRect.gameObject().AddComponent<UiRig>();
    boss.raycastTarget = false;
    boss.origin = {0.5f, 0};
    boss.unitSize = kBossUnit;
    boss.flipX = true;  // the bosses face right; in the row they turn to the song's name
    element.skeletonBoss = &boss;

    RectTransform& lockRect = UiFactory::CreateObject(world, "skeleLock", &window);
    lockRect.AnchorAt({0.5f, 0.5f}, {0, -10}, {220, 220}, {0.5f, 0.5f});
    UiRig& lock = lockRect.gameObject().AddComponent<UiRig>();
    lock.raycastTarget = false;
    lock.origin = {0.5f, 0.22f};
    lock.unitSize = kLockUnit;
    lock.SetData(RigData::Load(kLockRig));
    element.skeleLock = &lock;

    RectTransform& sparks = UiFactory::CreateObject(world, "efectUnlock", &window);
    sparks.AnchorAt({0.5f, 0.5f}, {0, -20}, {10, 10}, {0.5f, 0.5f});
    element.efectUnlock = &sparks;

    Button& trial = IconButton(window, "btnTrySongFreeMode", ButtonArt::Green, {0, 0}, {196, 74},
                               "art/ui/icon_video.svg", {50, 39});
    trial.rectTransform().AnchorAt({0.5f, 1}, {0, -12}, {196, 74}, {0.5f, 0.5f});
    if (Text* text = ButtonLabel(trial)) text->SetText(Localization::GetUpper("Try"));
    trial.onClick.AddListener(element, [&element] { element.OnClickTrySongFreeMode(); });
    element.btnTrySongFreeMode = &trial;

    // Over the card's top edge, left of the boss's window, where a new player's eye lands first.
    Image& badge = UiFactory::CreatePanel(row, "objStartHere", Color::Hex(0xFFD23F), 34);
    badge.raycastTarget = false;
    badge.rectTransform().AnchorAt({1, 0}, {-kWindowFromRight - kWindowSize.x * 0.5f - 150, 2}, {280, 68},
                                   {0.5f, 0.5f});
    Image& badgeRim = UiFactory::CreatePanel(badge.rectTransform(), "imgRim", Color::Hex(0xFF4FA3), 30);
    badgeRim.raycastTarget = false;
    badgeRim.rectTransform().StretchFill({6, 6, 6, 6});
    Text& badgeText =
        Label(badgeRim.rectTransform(), "txtStartHere", Localization::GetUpper("Start here"), 40, Color::White());
    badgeText.rectTransform().StretchFill({12, 2, 12, 6});
    badge.gameObject().SetActive(false);
    element.objStartHere = &badge.rectTransform();

    element.InitSong(false);
    return element;
}

void ElementListSong::SetStartHere(bool on) {
    RectTransform* badge = objStartHere.get();
    if (!badge) return;
    if (badge->gameObject().activeSelf() == on) return;
    badge->gameObject().SetActive(on);
    Tweens::Kill(badge->gameObject());
    badge->transform().localScale = {1, 1};
    if (on) UiTweens::Scale(*badge, 1.08f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

UiRig* ElementListSong::SkeletonBoss() const {
    return skeletonBoss.get();
}

// Without a record the song counts as locked, which also keeps Play from running.
bool ElementListSong::IsUnlock() const {
    return songConfig && songConfig->isUnlock();
}

// Asks the screen and not this row, so an unlock in one row stops the clicks of the others on that
// screen. A row without a screen is not blocked.
bool ElementListSong::Blocked() const {
    const PopupListSongFreemode* list = screen.get();
    return list && list->isUnlocking();
}

void ElementListSong::InitSong(bool isInitFirst) {
    songConfig = Data::FreeMode::GetSongInListGeneral(idTab, idSong);
    if (!songConfig) {
        Log::Warn("free-mode row ", nameSong, " (tab ", idTab, ", position ", idSong,
                  ") has no song; left as it is");
        return;
    }
    idSongInDataSong = Data::DataSong::GetIdByNameSong(Data::AsciiLower(nameSong));
    nameBoss = songConfig->nameBoss;
    if (!isInitFirst) LoadBoss();

    if (Text* t = txtCoin.get()) t->SetText(std::to_string(songConfig->costSong));
    if (Text* t = txtNameSong.get()) t->SetText(ActionHelper::GetSongTitle(nameSong));
    if (Text* t = txtAds.get())
        t->SetText(std::to_string(songConfig->AdWatched()) + "/" + std::to_string(songConfig->costSongAds));
    ActiveButton(IsUnlock() && !unlocking());
    if (Image* frame = imgFrameRight.get()) frame->sprite = sprFrameRight[static_cast<size_t>(idSong % 3)];

    const ::TypePlay type = songConfig->typePlay();
    const bool scored = Data::FreeMode::GetScoreSong(idTab, idSong, type) > 0;
    if (Image* plate = imgLock.get()) {
        if (plate->transform().childCount() > 0)
            if (auto* badge = plate->transform().GetChild(0)->gameObject().GetComponent<Image>())
                badge->sprite = GradeBadge(songConfig->ratioRatingSong());
        if (!scored) plate->gameObject().SetActive(false);
    }
    InitTypePlay(-1);
}

void ElementListSong::ActiveButton(bool isUnlock) {
    const bool forCoins = songConfig && songConfig->IsForCoins();
    const bool forAds = songConfig && songConfig->IsForAds();
    SetShown(btnBuy.get(), !isUnlock && forCoins);
    SetShown(btnWatchAds.get(), !isUnlock && forAds);
    // One way to unlock takes the first place.
    if (Button* ads = btnWatchAds.get())
        ads->rectTransform().anchoredPosition.x = forCoins ? 52 + 290 + 22 + 145 : 52 + 145;
    SetShown(btnTrySongFreeMode.get(), !isUnlock);
    SetShown(btnPlay.get(), isUnlock);
    SetShown(btnPractice.get(), isUnlock);
    SetShown(objDifficul.get(), isUnlock);
    SetShown(imgLock.get(), isUnlock);
    SetShown(objScore.get(), isUnlock);
    SetShown(txtNameBoss.get(), !isUnlock);
    if (Text* t = txtNameBoss.get())
        t->SetText(Localization::GetUpper("Boss") + ": " +
                   Localization::ToUpper(Data::DataBoss::GetNameBossShow(nameBoss)));
    if (Text* t = txtScore.get()) t->SetText(std::to_string(Data::FreeMode::GetMaxScore(idTab, idSong)));

    UiRig* lock = skeleLock.get();
    const bool showLock = !isUnlock || unlocking();
    SetShown(lock, showLock);
    if (lock && showLock && !unlocking() && lock->data() && lock->animation() != "idle" &&
        lock->HasAnimation("idle")) {
        lock->SetAnimation("idle", true);
        // Each padlock rattles in its own moment.
        lock->Advance(world().visualRandom().Range(0.0f, lock->Duration("idle")));
    }
    if (UiRig* boss = skeletonBoss.get(); boss && !unlocking()) {
        Tweens::Kill(*boss);
        boss->color = isUnlock ? Color::White() : kLockedBoss;
        boss->timeScale = isUnlock ? BeatScale(*boss) : 0;
    }
}

void ElementListSong::LoadBoss() {
    UiRig* rig = skeletonBoss.get();
    if (!rig) return;
    const int id = Data::DataBoss::GetIDByNameBoss(nameBoss);
    DressBossRig(*rig, nameBoss, Data::DataBoss::GetPositionLoadSkeletonInListSongFreeMode(id),
                 Data::DataBoss::GetLocalScaleLoadBossInListSongFreeMode(id));
    rig->timeScale = IsUnlock() ? BeatScale(*rig) : 0;
}

void ElementListSong::InitTypePlay(int id) {
    ::TypePlay type = Data::FreeMode::GetTypePlay(idTab, idSong);
    // Only 0 and 1 change and store anything. From Hard, id 0 stores Easy and redraws through
    // InitSong(true), which comes back here with -1 and stops.
    if (id == 0 || id == 1) {
        type = id == 0 ? StepUp(type) : StepDown(type);
        Data::FreeMode::SetTypePlay(idTab, idSong, type);
    }
    for (size_t i = 0; i < txtDifficul.size(); ++i)
        SetShown(txtDifficul[i].get(), static_cast<int>(i) == static_cast<int>(type));
    // The grade plate depends on the difficulty, so a step needs the whole row drawn again; true
    // leaves the boss's rig as it is.
    if (id == 0 || id == 1) InitSong(true);
}

void ElementListSong::OnClickChangeDifficul(int id) {
    // Tested before the cue, so a tap during an unlock makes no sound.
    if (Blocked()) return;
    SoundMusicManager::Cue(SoundCue::ClickButtonExit);
    InitTypePlay(id);
}

void ElementListSong::SetDataTMP() {
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    VariableSystem::SetNameSong(Data::AsciiLower(nameSong));
    VariableSystem::SetCurrentSong(idSong);
    VariableSystem::SetIdTabSelected(idTab);
    VariableSystem::SetIDSong(idSongInDataSong);
    VariableSystem::SetIdBoss(Data::DataBoss::GetIDByNameBoss(nameBoss));
    SoundMusicManager::Cue(SoundCue::ClickButton);
    VariableSystem::SetTypePlay(Data::FreeMode::GetTypePlay(idTab, idSong));
}

void ElementListSong::OnClickPlay() {
    if (Blocked() || !IsUnlock()) return;
    SetDataTMP();
    if (!Data::StoreHeart::SpendHeart()) {
        if (UIHomeManager* home = UIHomeManager::instance()) {
            Handle<ElementListSong> self(this);
            home->ShowPopupGetHeart([self] {
                if (ElementListSong* row = self.get()) row->OnClickPlay();
            });
        }
        return;
    }
    Data::DataQuest::SetAmountQuest(Data::QuestEvent::PlayFree, 1);
    world().LoadScene(SceneIndex::kGameplay);
}

void ElementListSong::OnClickPractice() {
    if (Blocked() || !IsUnlock()) return;
    UIHomeManager* home = UIHomeManager::instance();
    PanelPractice* panel = home ? home->panelPractice.get() : nullptr;
    if (!panel) return;
    SetDataTMP();
    const ::TypePlay level = VariableSystem::TypePlay();
    double length = 60;
    if (const auto music = Data::DataSong::GetSongByID(idSongInDataSong))
        if (const auto file = Resources::Resolve(*music)) {
            std::string error;
            if (const auto info = ReadClipFileInfo(file->string(), error); info && info->sampleRate > 0)
                length = static_cast<double>(info->frames) / info->sampleRate;
        }
    Handle<ElementListSong> self(this);
    // The panel's heading is the row's own: the song's title and the difficulty as the switch shows it.
    std::string title = txtNameSong ? txtNameSong->text() : nameSong;
    const auto shown = static_cast<size_t>(level);
    if (shown < txtDifficul.size() && txtDifficul[shown]) title += " · " + txtDifficul[shown]->text();
    panel->Open(title, nameSong, std::string(EnumName(level)), length,
                [self](const GamePlay::SongRequest::Practice& practice) {
                    ElementListSong* row = self.get();
                    if (!row) return;
                    // The selection again: the panel may have stood open while another row was tapped.
                    row->SetDataTMP();
                    GamePlay::PracticeSelection::Set(practice);
                    row->world().LoadScene(SceneIndex::kGameplay);
                });
}

void ElementListSong::OnClickTrySongFreeMode() {
    if (Blocked() || waiting_ || !songConfig || IsUnlock()) return;
    SetDataTMP();
    waiting_ = true;
    Handle<ElementListSong> self(this);
    ActionHelper::ShowRewardAds("TrySongFreeMode", idSong + 1, [self](bool isComplete) {
        ElementListSong* row = self.get();
        if (!row) return;
        row->waiting_ = false;
        if (!isComplete) return;
        ActionHelper::LogRewardShow("Reward_TrySongFreeMode", row->nameSong);
        // The video may have taken a while; the selection is this song's whatever was tapped meanwhile.
        row->SetDataTMP();
        row->world().LoadScene(SceneIndex::kGameplay);
    });
}

void ElementListSong::OnClickUnlockAds() {
    if (Blocked() || waiting_ || !songConfig || IsUnlock() || !songConfig->IsForAds()) return;
    SetDataTMP();
    SoundMusicManager::Cue(SoundCue::ClickButton);
    waiting_ = true;
    Handle<ElementListSong> self(this);
    ActionHelper::ShowRewardAds("UnlockAds", idSong + 1, [self](bool isComplete) {
        ElementListSong* row = self.get();
        if (!row) return;
        row->waiting_ = false;
        if (!isComplete || !row->songConfig) return;
        // The count is stored first, and the unlock with the last video, before any animation; both are
        // durable before the row shows them (the unlock by SetUnlockSong).
        const bool unlocked = row->songConfig->AddAdWatched();
        if (!unlocked) VariableSystem::SaveDurably();
        if (Text* t = row->txtAds.get())
            t->SetText(std::to_string(row->songConfig->AdWatched()) + "/" +
                       std::to_string(row->songConfig->costSongAds));
        if (unlocked) row->ConfigUnlock();
    });
}

void ElementListSong::OnClickBuy() {
    if (Blocked() || !songConfig || !songConfig->IsForCoins() || IsUnlock()) return;
    SoundMusicManager::Cue(SoundCue::ClickButton);
    PopupListSongFreemode* list = screen.get();
    Data::StoreCoin* counter = list ? list->storeCoinListSong.get() : nullptr;
    if (!Data::StoreCoin::Spend(songConfig->costSong)) {
        if (UIHomeManager* home = UIHomeManager::instance())
            home->ShowPopupNotEnough(TypeNotEnough::Coin, counter);
        return;
    }
    ConfigUnlock();  // the unlock, and with it the coins spent, durable before the counter counts down
    if (counter) counter->SetCoin(songConfig->costSong, -1);
}

void ElementListSong::SetUnlockSong() {
    if (!songConfig) return;
    songConfig->SetIsUnlock(true);
    ElementListSongStoryMode::NoteUnlockInFreeMode(nameSong);
    // An unlock is something the player paid for: it, and the coins or videos that paid, survive a power
    // cut from here on.
    VariableSystem::SaveDurably();
}

void ElementListSong::SetBuyButtons(bool isOn) {
    // Turning the buttons on does not open a way the song is not sold: with no coin price this one
    // stays off even for isOn true.
    if (Button* b = btnBuy.get()) b->interactable = isOn && songConfig && songConfig->IsForCoins();
    if (Button* b = btnWatchAds.get()) b->interactable = isOn && songConfig && songConfig->IsForAds();
    if (Button* b = btnTrySongFreeMode.get()) b->interactable = isOn;
}

void ElementListSong::ConfigUnlock() {
    // A second call during the wait would pair one EndUnlock with two BeginUnlock calls and replay
    // the padlock.
    if (unlocking()) return;
    SetBuyButtons(false);
    float delay = kUnlockSeconds;
    UiRig* lock = skeleLock.get();
    if (lock && lock->data() && lock->HasAnimation(animUnLock)) {
        SetShown(lock, true);
        Handle<ElementListSong> self(this);
        // The sparks follow the rig's "Effect" event instead of a timer, so their moment is set in
        // the animation. The handler is attached before the animation starts.
        lock->onEvent = [self](const std::string& name, float) {
            ElementListSong* row = self.get();
            if (!row || name != "Effect") return;
            SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
            row->BurstSparks();
        };
        lock->SetAnimation(animUnLock, false);
        // The wait is the clip's own length, so FinishUnlock redraws the row when the padlock has
        // finished opening.
        delay = lock->Duration(animUnLock);
    }
    // Stored before the wait, so leaving in the middle of the animation does not lose the unlock.
    SetUnlockSong();
    if (PopupListSongFreemode* list = screen.get()) list->BeginUnlock();
    // The wait belongs to the row: a row that goes takes it along, and hands the list back.
    Handle<ElementListSong> self(this);
    // A nonzero id is what unlocking() reports, and OnDestroy reads it to know that the list is
    // still held.
    unlockStep_ = ActionHelper::StartAction(
        *this,
        [self] {
            if (ElementListSong* row = self.get()) row->FinishUnlock();
        },
        delay, false);
}

void ElementListSong::FinishUnlock() {
    // Cleared first because InitSong below reads unlocking() and would otherwise draw the row as
    // locked again.
    unlockStep_ = 0;
    if (UiRig* lock = skeleLock.get()) lock->onEvent = nullptr;
    if (PopupListSongFreemode* list = screen.get()) list->EndUnlock();
    InitSong(true);
    // The boss steps out of the dark.
    if (UiRig* boss = skeletonBoss.get()) {
        // InitSong has just made the boss white, so it is set back to the dark colour for the tint
        // to start from.
        boss->color = kLockedBoss;
        UiTweens::Tint(*boss, Color::White(), 0.35f).SetEase(Ease::OutQuad);
    }
    SetBuyButtons(true);
}

// Puts a flash and a ring of sparks under efectUnlock; each picture is destroyed when its own fade
// ends.
void ElementListSong::BurstSparks() {
    RectTransform* origin = efectUnlock.get();
    if (!origin) return;
    World& w = world();
    Random& random = w.visualRandom();
    Image& flash = UiFactory::CreatePanel(*origin, "imgFlash", Color::Hex(0xFFF4C2, 0.8f), 60);
    flash.raycastTarget = false;
    flash.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {120, 120}, {0.5f, 0.5f});
    // Grows the flash from 120 to 312, a little wider than the window, while it fades over the
    // same 0.35 s.
    UiTweens::Scale(flash.rectTransform(), 2.6f, 0.35f).SetEase(Ease::OutCubic);
    // The row may go before the fade ends and take the picture with it; the handle then gives null
    // and nothing is destroyed twice.
    Handle<GameObject> flashObject(&flash.gameObject());
    UiTweens::Fade(flash, 0, 0.35f).OnComplete([flashObject, &w] {
        if (GameObject* g = flashObject.get()) w.Destroy(*g);
    });
    for (int i = 0; i < kSparks; ++i) {
        Image& spark = UiFactory::CreateImage(*origin, "imgSpark", Color::White(), "art/ui/sparkle.svg");
        spark.raycastTarget = false;
        const float size = random.Range(36.0f, 64.0f);
        spark.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {size, size}, {0.5f, 0.5f});
        // Each spark has a slot of 30 degrees and strays at most 9 from its middle, so neighbours
        // stay at least 12 apart. Without the stray, spark 3 gets 3 * 6.2831853 / 12 = 1.571, a
        // quarter turn.
        const float angle = (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) * 6.2831853f / kSparks;
        const float reach = random.Range(110.0f, 170.0f);
        const float seconds = random.Range(0.45f, 0.65f);
        UiTweens::Move(spark.rectTransform(), {std::cos(angle) * reach, std::sin(angle) * reach}, seconds)
            .SetEase(Ease::OutCubic);
        // Shrinking, moving and fading share one duration, so the spark is at rest and invisible
        // when it is removed.
        UiTweens::Scale(spark.rectTransform(), 0.3f, seconds).SetEase(Ease::InQuad);
        Handle<GameObject> sparkObject(&spark.gameObject());
        UiTweens::Fade(spark, 0, seconds).SetEase(Ease::InQuad).OnComplete([sparkObject, &w] {
            if (GameObject* g = sparkObject.get()) w.Destroy(*g);
        });
    }
}

void ElementListSong::OnDestroy() {
    // With no step pending the list is not held by this row. Otherwise the row is going in
    // mid-unlock, FinishUnlock will not find it, and EndUnlock has to be called from here.
    if (unlockStep_ == 0) return;
    unlockStep_ = 0;
    if (PopupListSongFreemode* list = screen.get()) list->EndUnlock();
}

}  // namespace Quavera::UI::HomeUI
