/*
 * Runs the duet variant of a song, where two animated catchers take the notes and no hit is rated
 * by timing. NoteHit counts catches while LateUpdate turns the song clock into a progress bar and
 * stars. A missed player note halts play through NoteMiss, from which SetupForRevive resumes and
 * BoySetLose ends the session. Music played to its end leads through SongDone to a coin shower,
 * and once every coin is accounted for, to the win. Flags such as missOpen_, loseRan_,
 * isSpawnCoin_ and winQueued_ let each of these transitions happen once, so they must be set
 * before the work they guard.
 */
#include "gameplay/SongDuet.h"

#include <algorithm>

#include "gameplay/CharacterAnimation.h"
#include "gameplay/CoinDuet.h"
#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerMoveDuet.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/rig/Rig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"
#include "state/CueSink.h"
#include "state/DuetMode.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

void Hide(const Handle<MainAnimation>& anim) {
    if (MainAnimation* a = anim.get())
        if (Rig* rig = a->mySkeletonAnimation.get()) rig->color = Color(1, 1, 1, 0);
}

}  // namespace

void SongDuet::SetScaleNoteClick() {
    // The lanes keep the places the scene gave them: the catchers' ranges are laid out on those.
}

void SongDuet::LoadCharacter() {
    // Both singers belong to the scene: no opponent is spawned.
    if (!hideUI_) return;
    Hide(triggerLeftAnim);
    Hide(triggerRightAnim);
}

void SongDuet::SongStart() {
    Song::SongStart();
    // Setting starID_ to -1 makes UpdateStar paint the stars grey again on its next run below the
    // first threshold.
    tempStar = 0;
    starID_ = -1;
    if (Text* tuto = txtTuto.get()) {
        tuto->gameObject().SetActive(true);
        // The action runs kTutoSeconds later, when the text may be gone, so it holds a handle and
        // checks it.
        Handle<Text> hint(tuto);
        ActionHelper::StartAction(
            *this,
            [hint] {
                if (Text* t = hint.get()) t->gameObject().SetActive(false);
            },
            kTutoSeconds, false);
    }
}

// Types 0 and 1 belong to the left catcher, 2 and 3 to the right. Restarting the timer puts off
// the return to idle that LateUpdate makes when it runs out.
void SongDuet::BoyfriendPlayAnimation(int type, bool /*isHit*/) {
    const bool right = type > 1;
    if (MainAnimation* a = (right ? triggerRightAnim : triggerLeftAnim).get()) a->SetAction(type, true);
    (right ? timerRight_ : timerLeft_) = kIdleSeconds;
}

void SongDuet::SetAnimEatcoin(bool isLeft) {
    if (MainAnimation* a = (isLeft ? triggerLeftAnim : triggerRightAnim).get()) a->SetAction(0, false);
    (isLeft ? timerLeft_ : timerRight_) = kIdleSeconds;
}

void SongDuet::NoteHit(NoteObject& note, double /*atMs*/, const Callback& callback,
                       const Callback& callbackEnemy, const LaneCallback& callbackResetArrNote) {
    if (note.isReleased || note.dummyNote || !judging()) return;
    if (!VariableSystem::IsStartNote()) VariableSystem::SetIsStartNote(true);
    PlayerStat& stats = note.mustHit ? playerOneStats : playerTwoStats;
    // Hold pieces leave the statistics and combo alone, but each caught one still raises catches_
    // below: a hold of one head and three pieces adds 1 to hitNotes and 4 to catches_.
    if (!note.susNote) {
        ++stats.totalNoteHits;
        ++stats.hitNotes;
        ++stats.currentCombo;
        stats.highestCombo = std::max(stats.highestCombo, stats.currentCombo);
    }
    if (note.mustHit) {
        BoyfriendPlayAnimation(note.type & 3, true);
        if (!note.susNote) Data::CueSink::Send(Data::SoundCue::DuetCatch);
        if (callback) callback();
        // Within a hold only the last piece resets the lane, so the earlier pieces do not cut it
        // short.
        if (callbackResetArrNote && !note.isBeginNote && (!note.susNote || note.lastSusNote))
            callbackResetArrNote(note.type);
        if (Player* p = player.get()) ++p->countNote;
        ++catches_;
    } else if (callbackEnemy) {
        callbackEnemy();
    }
    ReleaseNote(note);
}

// A single miss stops the song. missOpen_ and the cleared songStarted keep further notes passing
// in the same frame from counting again; with noDie_ the miss is not even recorded.
void SongDuet::NoteMiss(NoteObject& note) {
    if (!judging() || !note.mustHit || note.dummyNote || missOpen_ || loseRan_) return;
    if (noDie_) return;
    missOpen_ = true;
    isPlaying_ = false;
    songStarted = false;
    ++playerOneStats.missedHits;
    PauseSong();
    for (const Handle<MainAnimation>& anim : {triggerLeftAnim, triggerRightAnim})
        if (MainAnimation* a = anim.get()) a->SetLose(true, 0);
    if (PlayerMoveDuet* move = playerMove.get()) move->SetTriggerOriginPos();
    Log::Info("duet: a note fell past the catchers at ", stopwatchMillisec(), " ms; the revive is offered");
    if (GameplayOverlay* o = overlay())
        o->ShowRevive();
    else
        BoySetLose();
}

// Valid only between a miss and the final loss. Clearing missOpen_ lets a later miss stop the song
// again, and isPlaying_ restarts the bar and idle timers in LateUpdate.
void SongDuet::SetupForRevive(float timeRevert) {
    if (loseRan_ || !missOpen_) return;
    Song::SetupForRevive(timeRevert);
    missOpen_ = false;
    isPlaying_ = true;
    if (PlayerMoveDuet* move = playerMove.get()) move->ClearDrag();
    for (const Handle<MainAnimation>& anim : {triggerLeftAnim, triggerRightAnim})
        if (MainAnimation* a = anim.get()) a->SetIdle(true);
}

void SongDuet::BoySetLose() {
    if (loseRan_ || winQueued_) return;
    loseRan_ = true;
    isPlaying_ = false;
    songStarted = false;
    RecordStars(tempStar);
    // starID_ counts from 1 and the score table from 0: two stars read kStarScore[1], while 0 or
    // -1 scores nothing.
    VariableSystem::SetTotalScore(starID_ > 0 ? kStarScore[static_cast<size_t>(starID_ - 1)] : 0);
    Log::Info("duet: lost with ", tempStar, " star", tempStar == 1 ? "" : "s");
    Handle<SongDuet> self(this);
    const Callback handOver = [self] {
        SongDuet* s = self.get();
        if (!s) return;
        if (AudioSource* music = s->musicSources.empty() ? nullptr : s->musicSources[0].get()) music->Pause();
        s->EndWith(SessionResult::Kind::Lose, {});
        s->HandOver(false);
    };
    if (MainAnimation* left = triggerLeftAnim.get()) left->SetLose(false, 0);
    if (MainAnimation* right = triggerRightAnim.get()) {
        // The result waits for the right catcher's animation to call handOver; without that
        // catcher it is handed over at once, so the session still ends.
        right->SetLose(false, 0, handOver);
        return;
    }
    handOver();
}

void SongDuet::SongDone() {
    if (infiniteTime_ || isSpawnCoin_ || loseRan_) return;
    isSongDone = true;
    // The music has played to its end: the whole bar is full, whatever the clock's lead.
    if (musicClip) {
        progress_ = 1;
        if (Image* fill = imgProcess.get()) fill->fillAmount = 1;
        UpdateStar();
    }
    SpawnCoin();
}

void SongDuet::SpawnCoin() {
    if (isSpawnCoin_) return;
    isSpawnCoin_ = true;
    nextWave_ = 0;
    Log::Info("duet: the song is played out; ", 2 * coinCount, " coins fall");
    SpawnDueWaves();
}

// Adds delayCoin to the remainder instead of resetting it, so a long frame catches up: with a
// delay of 0.2 s and 0.05 s left, a 0.3 s frame leaves -0.25, spawns twice and ends at 0.15. A
// pause takes no time off.
void SongDuet::SpawnDueWaves() {
    nextWave_ -= isPause ? 0.0f : Time::deltaTime;
    while (wavesSpawned_ < coinCount && nextWave_ <= 0) {
        // Each wave uses a mirrored pair of lanes: 0 and 3, or 1 and 2.
        const size_t outer = isSpawnLeft_ ? 0 : 1;
        const auto laneX = [this](size_t lane) {
            const GameObject* anchor = player1Anchors[lane].get();
            return anchor ? anchor->transform().localPosition.x : 0.0f;
        };
        SpawnCoin({laneX(outer), kCoinSpawnY}, {laneX(3 - outer), kCoinSpawnY});
        nextWave_ += delayCoin;
    }
}

void SongDuet::SpawnCoin(Vec2 posCoin_1, Vec2 posCoin_2) {
    // Wave n owns coins 2n and 2n + 1, so wave 3 takes coins[6] and coins[7].
    const size_t first = static_cast<size_t>(wavesSpawned_) * 2;
    ++wavesSpawned_;
    Handle<SongDuet> self(this);
    const CoinDuet::Done done = [self](CoinDuet& coin) {
        if (SongDuet* s = self.get()) s->CheckCoinDone(coin);
    };
    for (size_t i = 0; i < 2; ++i) {
        CoinDuet* coin = first + i < coins.size() ? coins[first + i].get() : nullptr;
        if (coin) {
            coin->Config(i == 0 ? posCoin_1 : posCoin_2, done, this);
            continue;
        }
        // A scene without its coins still reaches the win: the missing coin counts as fallen.
        ++countCoinDone_;
    }
    // After a switch posID_ is 0; nine waves raise it to 9 and the tenth switches the lane pair
    // again.
    if (posID_ > 8) {
        posID_ = 0;
        isSpawnLeft_ = !isSpawnLeft_;
    } else {
        ++posID_;
    }
    // Coins counted as missing above never call CheckCoinDone, so completion has to be tested here
    // too.
    FinishShower();
}

void SongDuet::CheckCoinDone(CoinDuet& coin) {
    if (winQueued_) return;
    ++countCoinDone_;
    if (coin.caught()) ++coinsCaught_;
    FinishShower();
}

// Caught and fallen coins count alike towards the end. Setting winQueued_ shuts out a late loss,
// and clearing isPlaying_ keeps LateUpdate from replacing the win pose with idle.
void SongDuet::FinishShower() {
    if (winQueued_ || countCoinDone_ < 2 * coinCount) return;
    winQueued_ = true;
    isPlaying_ = false;
    Log::Info("duet: the shower is over, ", coinsCaught_, " of ", 2 * coinCount, " coins caught");
    for (const Handle<MainAnimation>& anim : {triggerLeftAnim, triggerRightAnim})
        if (MainAnimation* a = anim.get()) a->SetWin(true, 0);
    ActionHelper::StartAction(
        *this, [this] { ShowPanelWin(); }, kWinDelay, false);
}

void SongDuet::ShowPanelWin() {
    if (winShown_) return;
    winShown_ = true;
    ChangeStopwatchState(StopwatchState::stop);
    songSetupDone = songStarted = false;
    ClearLanes();
    // A win gives three stars and the top score however many coins were caught. FillResult reads
    // tempStar, so this comes before the result is sent.
    RecordStars(3);
    VariableSystem::SetTotalScore(kStarScore.back());
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get(); music && win)
        music->PlayOneShot(win);
    EndWith(SessionResult::Kind::Win, {});
    HandOver(true);
}

void SongDuet::FillResult(SessionResult& result) const {
    result.duet = SessionResult::Duet{tempStar, catches_, coinsCaught_};
}

void SongDuet::RecordStars(int stars) {
    tempStar = stars;
    if (const DuetModeConfig* config = Data::DuetMode::GetSongConfigByName(nameSong))
        config->RaiseCountStar(stars);
}

// Releases the unbroken run of hold pieces at the front of the lane, stopping at the first live
// note that is not one. ReleaseNote must not alter the lane's vector while this loop walks it.
void SongDuet::HideSusNote(int idType) {
    for (NoteObject* n : player1NotesObjects[static_cast<size_t>(idType & 3)]) {
        if (n->isReleased) continue;
        if (!n->susNote) break;
        ReleaseNote(*n);
    }
}

void SongDuet::SetStar(size_t index, bool gold) {
    if (Image* star = imgStars[index].get()) star->sprite = gold ? sprStarGold : sprStarGray;
}

// starID_ is -1 before the stars are painted, then the number earned. It only climbs here, so a
// rewind takes no star back. The thresholds are tried in ascending order, so one call can award
// several: the pass at i = 0 sets starID_ to 1, which the pass at i = 1 then matches.
void SongDuet::UpdateStar() {
    if (progress_ < kStarAt[0] && starID_ == -1) {
        tempStar = 0;
        starID_ = 0;
        for (size_t i = 0; i < imgStars.size(); ++i) SetStar(i, false);
    }
    for (size_t i = 0; i < kStarAt.size(); ++i) {
        if (starID_ != static_cast<int>(i) || progress_ < kStarAt[i]) continue;
        SetStar(i, true);
        starID_ = static_cast<int>(i) + 1;
        tempStar = starID_;
        VariableSystem::SetTotalScore(kStarScore[i]);
        Data::CueSink::Send(Data::SoundCue::DuetStar);
    }
}

void SongDuet::Update() {
    Song::Update();
    if (isSpawnCoin_ && !winQueued_) SpawnDueWaves();
}

void SongDuet::LateUpdate() {
    if (!isPlaying_) return;
    for (auto [timer, anim] :
         {std::pair{&timerLeft_, &triggerLeftAnim}, std::pair{&timerRight_, &triggerRightAnim}}) {
        // Zero or less means no pose is pending, so SetIdle is called once, on the frame the timer
        // runs out.
        if (*timer <= 0) continue;
        *timer -= Time::deltaTime;
        if (*timer > 0) continue;
        if (MainAnimation* a = anim->get()) a->SetIdle(true);
    }
    if (!musicClip || musicClip->length() <= 0) return;
    // Once the song is done, the full bar set by SongDone must stay. Until then 45,000 ms of a 180
    // s clip gives 0.25.
    if (!isSongDone)
        progress_ =
            std::clamp(static_cast<float>(stopwatchMillisec() / 1000.0 / musicClip->length()), 0.0f, 1.0f);
    if (Image* fill = imgProcess.get()) fill->fillAmount = progress_;
    UpdateStar();
}

}  // namespace Quavera::GamePlay
