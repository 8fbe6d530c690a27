#pragma once
#include <array>
#include <string>

#include "content/DataBoss.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scheduler.h"
#include "state/FreeMode.h"
#include "profile/GameEnums.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class PopupListSongFreemode;

// One song of a free-mode tab: its name, best score and grade, its boss on a rig in a neon window, and
// either the ways to unlock it (coins, videos, a trial) under a padlock or, once unlocked, the difficulty
// switch and Play. The row's object is named ElementListSong[<song name>] (ElementListSong[tutorial]), so
// scripts reach its widgets as ElementListSong[tutorial].btnPlay; a song in two tabs has a row in each, and
// only the shown tab's rows answer.
class ElementListSong : public Engine::Component {
public:
    static constexpr float kWidth = 1000, kHeight = 280;  // canvas units
    static constexpr float kUnlockSeconds = 0.5f;         // the unlock's wait when there is no padlock rig
    static constexpr const char* kLockRig = "art/ui/lock.rig.json";

    // Builds the row for position idSong of tab idTab under `content` and runs InitSong(false). The caller
    // has checked that the position names a song.
    static ElementListSong& Create(Engine::RectTransform& content, int idTab, int idSong,
                                   const std::string& nameSong);
    static std::string ObjectName(const std::string& nameSong);  // "ElementListSong[tutorial]"

    int idTab = 0;
    int idSong = 0;        // position in its tab
    std::string nameSong;  // as the tab lists it
    int idSongInDataSong = 0;
    const FreeModeConfig* songConfig = nullptr;  // the catalogue's record; refreshed by InitSong
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;
    std::string animUnLock = "unlock";             // the padlock's animation that opens it
    Engine::Handle<PopupListSongFreemode> screen;  // the free-mode screen the row is on, if any

    Engine::Handle<Engine::Text> txtNameSong, txtScore, txtCoin, txtAds;
    Engine::Handle<Engine::Text> txtNameBoss;  // on locked rows, in the best score's place
    Engine::Handle<Engine::Button> btnBuy, btnWatchAds, btnPlay, btnPractice, btnTrySongFreeMode;
    Engine::Handle<Engine::Button> btnNextDifficul, btnBackDifficul;
    std::array<Engine::Handle<Engine::Text>, 3> txtDifficul;  // Easy, Normal, Hard; exactly one shows
    Engine::Handle<Engine::RectTransform> objDifficul;
    Engine::Handle<Engine::RectTransform> objScore;  // the best-score line
    Engine::Handle<Engine::Image> imgLock;           // the grade's plate, unlocked rows; its first child is
                                                     // the grade badge
    Engine::Handle<Engine::Image> imgFrameRight;     // the boss's window, sprFrameRight[idSong mod 3]
    Engine::Handle<Engine::UiRig> skeleLock;         // the padlock on locked rows
    Engine::Handle<Engine::RectTransform> efectUnlock;  // where the unlock's sparks fly from
    Engine::Handle<Engine::UiRig> skeletonBoss;
    Engine::Handle<Engine::RectTransform> objStartHere;  // the new player's badge: begin with this song
    std::array<std::string, 3> sprFrameRight{"art/ui/list_frame_0.svg", "art/ui/list_frame_1.svg",
                                             "art/ui/list_frame_2.svg"};

    Data::NameBoss NameBoss() const { return nameBoss; }
    Engine::UiRig* SkeletonBoss() const;
    bool IsUnlock() const;  // the song can be played

    // Reads the record again and redraws the row: price, name, video count, the controls of its lock state,
    // window, grade and score. Only the first time (isInitFirst false) the boss is put on its rig.
    void InitSong(bool isInitFirst);
    // -1 shows the stored difficulty's label; 0 steps it up (Easy, Normal, Hard, Easy), 1 down; a step is
    // stored and the row redrawn.
    void InitTypePlay(int id);
    void OnClickChangeDifficul(int id);  // the ClickButtonExit cue, then InitTypePlay(id)

    // Writes the play selection; with a heart, spends it and loads the gameplay scene; with none, opens the
    // heart popup, whose granted video plays again. Nothing for a locked song.
    void OnClickPlay();
    // Opens the practice setup (PanelPractice) for this song at its difficulty; its Start loads the
    // gameplay scene on the stretch, with no heart spent.
    void OnClickPractice();
    // A locked song: a rewarded video "TrySongFreeMode"; once it completes the song plays without a heart
    // and without a best score (the gameplay scene tells a trial by the song being locked).
    void OnClickTrySongFreeMode();
    // A rewarded video "UnlockAds": a completed one counts towards costSongAds and unlocks at the count.
    void OnClickUnlockAds();
    // Coins: not for a song that is not sold for coins; too few open the not-enough popup; enough are spent
    // and the song unlocks.
    void OnClickBuy();
    // Stores the unlock and tells the story list about it (a song of an open week is marked new there).
    void SetUnlockSong();

    // The unlock's show: the list is locked, the unlock stored at once, the padlock opens, and the row and
    // the list come back after its length (kUnlockSeconds without the rig).
    void ConfigUnlock();
    bool unlocking() const { return unlockStep_ != 0; }
    bool waitingForVideo() const { return waiting_; }

    // Shows or hides the "START HERE" badge, which pulses while it shows.
    void SetStartHere(bool on);

    // The buy, video and trial buttons take interactable = isOn, except those of a way the song is not sold.
    void SetBuyButtons(bool isOn);

    void OnDestroy() override;

private:
    void ActiveButton(bool isUnlock);
    void SetDataTMP();     // the play selection, the ClickButton cue and the stored difficulty
    bool Blocked() const;  // the screen is running an unlock: every row ignores input
    void LoadBoss();
    void BurstSparks();
    void FinishUnlock();

    Engine::Scheduler::Id unlockStep_ = 0;
    bool waiting_ = false;
};

}  // namespace Quavera::UI::HomeUI
