// Song: judgement, score, health, death and the end of the session.
#include <algorithm>

#include "content/DataSong.h"
#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/RatingObject.h"
#include "gameplay/SessionListener.h"
#include "gameplay/Song.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// Seconds the player's lose pose plays before the lose panel; the stage's rig gives the real length.
constexpr float kPopupHeight = 1.0f;     // world units above the line where rating popups appear
constexpr float kPopupHalfWidth = 2.0f;  // half the widest popup at its first, largest frame
constexpr float kJudgementSeconds = 0.6f;
constexpr float kReceptorFlash = 0.25f;  // seconds a hit's splash takes

// A reference comes back, so NoteHit can raise the total in place for whichever side's stats it
// passes in.
int& Counter(PlayerStat& stats, Rating rating) {
    switch (rating) {
        case Rating::Sick: return stats.totalSicks;
        case Rating::Good: return stats.totalGoods;
        case Rating::Bad: return stats.totalBads;
        case Rating::Shit: return stats.totalShits;
    }
    return stats.totalShits;
}

}  // namespace

// A hit runs from check to release here: the singer takes a pose, the note is rated, the stats of
// its side are updated, and FinishPlayerNote or FinishEnemyNote ends it. Health is one value for
// both sides, while score, combo and counters are kept apart in playerOneStats and playerTwoStats.
void Song::NoteHit(NoteObject& note, double atMs, const Callback& callback, const Callback& callbackEnemy,
                   const LaneCallback& callbackResetArrNote) {
    // ReleaseNote sets isReleased, so a second hit on the same note changes nothing.
    if (note.isReleased || note.dummyNote || !judging()) return;
    // The first accepted note of either side raises the start flag, which the stage's swinging
    // camera waits for; startNoteSeen_ keeps later hits from writing it again.
    if (!startNoteSeen_) {
        startNoteSeen_ = true;
        VariableSystem::SetIsStartNote(true);
    }
    FrameSinger(note.mustHit);
    if (note.mustHit)
        BoyfriendPlayAnimation(note.type, true);
    else
        EnemyPlayAnimation(note.type, false);

    // The height is asked for at atMs, so the rating follows the time of the hit rather than that
    // of the frame handling it.
    const Rating rating = Judgement::RateAt(note.HeightAt(atMs), lineY_);
    const int points = Judgement::Points(rating, note.mustHit, typePlay);
    PlayerStat& stats = note.mustHit ? playerOneStats : playerTwoStats;
    // Trail pieces leave early. The opponent's change no stats; the player's add points and a
    // rating count but do not touch combo, hitNotes or totalNoteHits, so a long hold raises the
    // combo once, by its head.
    if (note.susNote) {
        if (!note.mustHit) {
            FinishEnemyNote(note, callbackEnemy);
            return;
        }
        if (noDie_ && health <= 0) health = 1;
        stats.currentScore += points;
        ++Counter(stats, rating);
        UpdateScoringInfo();
        Report({note.strumTime, note.type, rating, atMs, true});
        FinishPlayerNote(note, callback, callbackResetArrNote);
        return;
    }

    ++stats.totalNoteHits;
    // This comes before the combo and _currentRatingLayer are raised: ShowRating sees the combo
    // without this note, and the popup takes the present layer while the next one gets a higher
    // one.
    if (note.mustHit) ShowRating(rating, note.type);
    health += Judgement::HealthOf(rating, note.mustHit);
    // The lowest rating still counts as a hit note but breaks the combo: 12 falls to 0, while
    // highestCombo stays 12.
    if (rating == Rating::Shit) {
        stats.currentCombo = 0;
    } else {
        ++stats.currentCombo;
    }
    ++Counter(stats, rating);
    stats.currentScore += points;
    stats.highestCombo = std::max(stats.highestCombo, stats.currentCombo);
    ++stats.hitNotes;
    ++_currentRatingLayer;
    ratingLayerTimer = _ratingLayerDefaultTime;
    UpdateScoringInfo();
    if (!note.mustHit) {
        FinishEnemyNote(note, callbackEnemy);
        return;
    }
    if (noDie_ && health <= 0) health = 1;
    // The report is built before the note is finished, because a note back in its pool may be
    // handed out again with other values.
    Report({note.strumTime, note.type, rating, atMs, false});
    FinishPlayerNote(note, callback, callbackResetArrNote);
}

// The callbacks run first and the release last, as the reset and the splash still read the note's
// type and trail flags.
void Song::FinishPlayerNote(NoteObject& note, const Callback& callback, const LaneCallback& reset) {
    if (callback) callback();
    // The lane is reset at the end of a hold: its head and middle pieces skip this, and the last
    // piece or a single note calls it.
    if (reset && !note.isBeginNote && (!note.susNote || note.lastSusNote)) reset(note.type);
    isActionNotePlayerHit = true;
    playerHurtIcon_ = 0;
    // The mask folds the type onto four receptors: types 1 and 5 both give 1.
    float& flash = receptorFlash_[static_cast<size_t>(note.type & 3)];
    // A trail piece keeps the splash at 0.06 s or more without cutting short what the head left:
    // 0.2 stays 0.2, and 0.01 becomes 0.06.
    flash = note.susNote ? std::max(flash, 0.06f) : kReceptorFlash;
    if (Player* p = player.get()) ++p->countNote;
    // Each finished player note adds one, trail pieces included, and LetPass adds one for a note
    // that went by. EndWith hands the sum to Judgement::Accuracy, so a new way of ending a note
    // has to count it too.
    ++maxScore_;
    ReleaseNote(note);
}

void Song::FinishEnemyNote(NoteObject& note, const Callback& callbackEnemy) {
    // The opponent's notes cost the player health, but never the last point: only misses kill.
    if (health <= 0) health = 1;
    isActionNoteEnemyHit = true;
    if (callbackEnemy) callbackEnemy();
    if (note.isBeginNote) {
        // The opponent holds its notes to the end: its trail is eaten at the line as the player's is.
        for (NoteObject* n : player2NotesObjects[static_cast<size_t>(note.type & 3)]) {
            if (n->isReleased || !n->susNote) continue;
            n->isEaten = true;
            // Stopping at the first last piece leaves the trail of a later hold in this lane
            // alone; it relies on the lane's list keeping one hold's pieces ahead of the next
            // one's.
            if (n->lastSusNote) break;
        }
    }
    ReleaseNote(note);
}

// The flag lets a note go back once per use; returned twice, one object could be handed out as two
// notes.
void Song::ReleaseNote(NoteObject& note) {
    if (note.isReleased) return;
    note.isReleased = true;
    if (Pool<NoteObject>* pool = PoolOf(note.type, note.susNote)) pool->Release(note);
}

// Charges a miss to the note's side but does not release the note; LetPass does that afterwards.
void Song::NoteMiss(NoteObject& note) {
    if (!judging()) return;
    // A missed trail piece breaks the combo but costs no health or points and adds no missedHits,
    // so a dropped hold is not charged again for each piece.
    if (note.susNote) {
        playerOneStats.currentCombo = 0;
        if (note.mustHit && !note.dummyNote) Report({note.strumTime, note.type, std::nullopt, std::nullopt, true});
        return;
    }
    if (AudioSource* oops = oopsSource.get(); oops && !noteMissClip.empty()) {
        // The draw uses the rules stream, while the stage's dances use visualRandom. Swapping
        // streams would shift the later numbers of both.
        const int pick = world().rulesRandom().Range(0, static_cast<int>(noteMissClip.size()));
        oops->PlayOneShot(noteMissClip[static_cast<size_t>(pick)]);
    }
    FrameSinger(note.mustHit);
    if (note.mustHit)
        BoyfriendPlayAnimation(note.type, false);
    else
        EnemyPlayAnimation(note.type, false);
    PlayerStat& stats = note.mustHit ? playerOneStats : playerTwoStats;
    if (note.mustHit) health -= Judgement::kMissHealth;
    stats.currentScore -= Judgement::MissPoints(typePlay);
    stats.currentCombo = 0;
    ++stats.missedHits;
    // Misses count here as well, so totalNoteHits grows with either hitNotes or missedHits and
    // equals their sum.
    ++stats.totalNoteHits;
    // A miss that costs more than the player has left stops at zero: 3 points less 10 gives 0, not
    // -7.
    playerOneStats.currentScore = std::max(0, playerOneStats.currentScore);
    if (note.mustHit) ShowRating(std::nullopt, note.type);
    UpdateScoringInfo();
    // Here only a player's miss without noDie_ may leave health at 0; in the other cases it goes
    // back to 1. Die is not called from this method.
    if (health <= 0) health = note.mustHit ? (noDie_ ? 1.0f : 0.0f) : 1.0f;
    isActionNoteEnemyHit = true;
    playerHurtIcon_ = 2.0f;
    if (note.mustHit && !note.dummyNote) Report({note.strumTime, note.type, std::nullopt, std::nullopt, false});
}

// isRemoveNote is a one-time request, cleared before the miss is charged. The release comes last
// because NoteMiss still reads the note.
void Song::LetPass(NoteObject& note) {
    if (!note.isRemoveNote || note.isReleased) return;
    note.isRemoveNote = false;
    NoteMiss(note);
    ++maxScore_;
    ReleaseNote(note);
}

void Song::Report(const NoteJudgement& judgement) {
    if (SessionListener* listener = world().service<SessionListener>()) listener->OnJudgement(judgement);
}

// An empty rating means a miss. Pooled pictures are preferred, and the word is used when there is
// no pool or no picture for the rating.
void Song::ShowRating(std::optional<Rating> rating, int lane) {
    if (hideUI_) return;
    // NoteHit calls this before it raises the combo, so a value of 2 means this is the third note
    // in a row.
    if (rating && *rating != Rating::Shit && playerOneStats.currentCombo >= 2) comboPop_ = 0.12f;
    // Ratings are numbered from 1 and the pictures from 0, so Sick takes slot 0 and a miss takes
    // slot 4.
    const std::string& picture = ratingSprites[rating ? static_cast<size_t>(*rating) - 1 : 4];
    if (ratingPool && !picture.empty()) {
        RatingObject& popup = ratingPool->Get();
        const GameObject* anchor = player1Anchors[static_cast<size_t>(lane & 3)].get();
        float x = anchor ? anchor->transform().localPosition.x : 0.0f;
        // "SICK!!" pops in 4 units wide and settles at 2: over an outer lane it would leave the screen.
        if (Camera* camera = Camera::main(world())) {
            // Orthographic size times aspect is half the view's width. With size 5 and aspect
            // 0.5625 that is 2.8125, leaving 0.8125 of room, so an anchor at 2.4 moves in to
            // 0.8125. The floor of 0 keeps the clamp's lower bound from passing its upper one on a
            // narrow view.
            const float room = std::max(0.0f, camera->orthographicSize * camera->aspect() - kPopupHalfWidth);
            x = std::clamp(x, -room, room);
        }
        // The callback gives the popup back through plain pointers, so the pool has to outlive a
        // popup that is still playing.
        Pool<RatingObject>* pool = ratingPool.get();
        popup.Play(picture, {x, lineY_ + kPopupHeight}, _currentRatingLayer,
                   [pool, p = &popup] { pool->Release(*p); });
        return;
    }
    // Without popup pictures the rating is a word over the lanes.
    Text* word = txtJudgement.get();
    if (!word) return;
    static constexpr const char* kWords[] = {"SICK!", "GOOD", "BAD", "SHIT", "MISS"};
    static constexpr Color kColours[] = {Color::Hex(0x7FF3FF), Color::Hex(0x8CFFA8), Color::Hex(0xFFD23F),
                                         Color::Hex(0xC9C2DA), Color::Hex(0xFF3D5A)};
    // The same numbering as ratingSprites: a change to the order of Rating must reach the
    // pictures, words and colours together.
    const size_t index = rating ? static_cast<size_t>(*rating) - 1 : 4;
    word->SetText(kWords[index]);
    word->color = kColours[index];
    judgementShown_ = kJudgementSeconds;
}

// The last shown values are remembered, so a text is rebuilt only when its number has changed.
void Song::UpdateScoringInfo() {
    if (playerOneStats.currentScore != shownScore_) {
        shownScore_ = playerOneStats.currentScore;
        if (Text* t = playerOneScoringText.get()) t->SetText(std::to_string(shownScore_));
    }
    if (playerOneStats.missedHits != shownMiss_) {
        shownMiss_ = playerOneStats.missedHits;
        if (Text* t = playerOneMissText.get()) t->SetText(std::to_string(shownMiss_));
    }
}

void Song::Die() {
    isDead = true;
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->Stop();
    // The death sound shares the first music source, so it starts after the loop that stops the
    // sources, not before.
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get(); music && deadNoise)
        music->PlayOneShot(deadNoise);
    if (Canvas* canvas = battleCanvas.get()) canvas->SetEnabled(false);
    if (Camera* camera = gamePlayCamera.get()) camera->SetEnabled(false);
    // The result goes out before the clock is set back to 0, because EndWith records
    // stopwatchMillisec() as the seconds played.
    EndWith(SessionResult::Kind::Lose, {});
    if (clock_) {
        clock_->Start(0);
        clock_->Pause();
    }
    if (AudioSource* oops = oopsSource.get()) oops->Stop();
    if (AudioSource* sound = soundSource.get()) sound->Stop();
    BoySetLose();
}

void Song::BoySetLose() {
    ShowDeathCamera();
    // The totals are stored and the screen changes only when CharactersLose calls back, so the
    // fall is seen first.
    CharactersLose([this] {
        if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->Pause();
        VariableSystem::SetMaxScore(maxScore_);
        ActionHelper::SetRatioRating(Judgement::LoseCompletionScore(playerOneStats));
        VariableSystem::SetTotalCombo(playerOneStats.highestCombo);
        VariableSystem::SetTotalScore(playerOneStats.currentScore);
        // Only a catalogue song in free mode that is still locked skips the lose panel and returns
        // to the list.
        if (typeMode != NameMode::FreeMode || !fromCatalogue_ || Data::FreeMode::IsUnlockByName(nameSong)) {
            if (Camera* camera = gamePlayCamera.get()) camera->SetEnabled(false);
            HandOver(false);
        } else {
            BackToSongList();
        }
    });
}

void Song::SongDone() {
    // The guard matters because the story total below is added to: a second run would count the
    // score twice.
    if (isSongDone) return;
    isSongDone = true;
    isPauseCountTime = true;
    if (clock_) clock_->Pause();
    songSetupDone = songStarted = false;
    ClearLanes();
    if (Canvas* canvas = battleCanvas.get()) canvas->SetEnabled(false);

    const int score = playerOneStats.currentScore;
    if (fromCatalogue_) {
        int best = 0;
        if (typeMode == NameMode::FreeMode) best = Data::FreeMode::GetScoreSong(idTab, currentSong, typePlay);
        if (typeMode == NameMode::StoryMode) best = Data::StoryMode::GetScoreSong(currentWeek, currentSong, typePlay);
        Log::Info("currentHighScore = ", best);
        Log::Info("overallScore = ", score);
        // A best score is replaced only by a higher one, and only for an unlocked week or song; an
        // equal score writes nothing.
        if (score > best) {
            if (typeMode == NameMode::StoryMode && Data::StoryMode::CheckUnlock(currentWeek))
                Data::StoryMode::SetScoreSong(nameSong, score, typePlay);
            if (typeMode == NameMode::FreeMode && Data::FreeMode::IsUnlockByName(nameSong))
                Data::FreeMode::SetScoreSong(nameSong, score, typePlay);
        }
    }
    if (typeMode == NameMode::StoryMode) {
        Data::StoryMode::SetRunScore(nameSong, score);
        // Story songs add up over the run, so 1200 followed by 800 gives 2000; in the other modes
        // the score replaces the total.
        VariableSystem::SetTotalScore(VariableSystem::TotalScore() + score);
    } else {
        VariableSystem::SetTotalScore(score);
        VariableSystem::SetTotalCombo(playerOneStats.highestCombo);
    }
    const int completion = Judgement::CompletionScore(playerOneStats, typePlay);
    Log::Info("NameSong = ", nameSong, "; TypePlay = ", EnumName(typePlay), "; TypeMode = ", EnumName(typeMode),
              "; totalScore = ", completion, "; totalBads = ", playerOneStats.totalBads,
              "; totalGoods = ", playerOneStats.totalGoods, "; totalSicks = ", playerOneStats.totalSicks,
              "; totalNoteHits = ", playerOneStats.totalNoteHits, "; hitNotes = ", playerOneStats.hitNotes);
    VariableSystem::SetMaxScore(maxScore_);
    ActionHelper::SetRatioRating(completion);
    CharactersWin();
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get(); music && win)
        music->PlayOneShot(win);
    EndWith(SessionResult::Kind::Win, {});

    if (typeMode == NameMode::StoryMode) {
        const auto& weeks = Data::StoryMode::GetListSongConfig();
        // A week index outside the list counts as last, which also keeps it from being used to
        // index. In a week of three songs currentSong 2 is last, since 2 + 1 is 3.
        const bool last = currentWeek < 0 || currentWeek >= static_cast<int>(weeks.size()) ||
                          static_cast<int>(weeks[static_cast<size_t>(currentWeek)].listSongStoryMode.size()) ==
                              currentSong + 1;
        if (!last) {
            if (GameplayOverlay* o = overlay()) {
                o->ShowNextSong();
                gameObject().SetActive(false);
            } else {
                BackToSongList();
            }
            return;
        }
    }
    // A duet gets no panel from here; its end is told through the listener in EndWith.
    if (typeMode == NameMode::DuetMode) return;
    // The win pose and sound get kResultDelay before the panel. A locked free-mode catalogue song
    // goes back to the list, as after a loss.
    ActionHelper::StartAction(*this, [this] {
        if (typeMode == NameMode::FreeMode && fromCatalogue_ && !Data::FreeMode::IsUnlockByName(nameSong)) {
            BackToSongList();
            return;
        }
        if (Camera* camera = gamePlayCamera.get()) camera->SetEnabled(false);
        HandOver(true);
    }, kResultDelay, false);
}

void Song::EndWith(SessionResult::Kind kind, const std::string& error) {
    // The first end wins: a later call of any kind neither changes the result nor tells the
    // listener again.
    if (ended_) return;
    ended_ = true;
    SessionResult result;
    result.kind = kind;
    result.error = error;
    result.stats = playerOneStats;
    result.maxCombo = playerOneStats.highestCombo;
    // Misses weigh against Sicks, so a bad play's share can fall below nothing; it reads as 0 %.
    result.accuracy = std::clamp(
        Judgement::Accuracy(Judgement::CompletionScore(playerOneStats, typePlay), maxScore_, typePlay), 0.0f, 100.0f);
    result.grade = kind == SessionResult::Kind::Error ? std::string() : ActionHelper::GetText(result.accuracy);
    result.notesPlayer = chartNotesPlayer_;
    result.notesOpponent = chartNotesOpponent_;
    result.songSeconds = stopwatchMillisec() / 1000.0;
    if (kind != SessionResult::Kind::Error)
        Log::Info("song ", nameSong, " ", kind == SessionResult::Kind::Win ? "won" : "lost", ": score ",
                  playerOneStats.currentScore, ", combo ", result.maxCombo, ", accuracy ", result.accuracy, " (",
                  result.grade, "), sick ", playerOneStats.totalSicks, ", good ", playerOneStats.totalGoods,
                  ", bad ", playerOneStats.totalBads, ", shit ", playerOneStats.totalShits, ", miss ",
                  playerOneStats.missedHits);
    if (SessionListener* listener = world().service<SessionListener>()) listener->OnSessionEnd(result);
}

// The session's object is switched off once the overlay has its panel; without an overlay the
// player goes straight back to the list.
void Song::HandOver(bool won) {
    if (GameplayOverlay* o = overlay()) {
        won ? o->ShowWin() : o->ShowLose();
        gameObject().SetActive(false);
        return;
    }
    BackToSongList();
}

void Song::BackToSongList() {
    VariableSystem::SetShowListSong(true);
    if (GameplayOverlay* o = overlay()) {
        o->OnClickBackHome();
        return;
    }
    // With no overlay and no home scene there is nowhere to return to, so the program ends.
    if (world().HasScene("SceneHome"))
        world().LoadScene("SceneHome");
    else
        world().Quit();
}

void Song::Fail(const std::string& message) {
    // Repeated failures stop here, so the heart is given back once and one return to the list is
    // scheduled.
    if (failed_) return;
    failed_ = true;
    Log::Error(message);
    if (Text* text = txtMessage.get()) {
        text->SetText(Localization::GetTranslation("This song could not be played"));
        if (RectTransform* panel = rectMessage.get()) panel->gameObject().SetActive(true);
    }
    messageLeft_ = kErrorMessageSeconds;
    // The list spent a heart on this play; a song that cannot be played must not cost one.
    if (heartSpent_ && typeMode != NameMode::DuetMode) VariableSystem::SetStoreHeart(VariableSystem::StoreHeart() + 1);
    EndWith(SessionResult::Kind::Error, message);
    ActionHelper::StartAction(*this, [this] { BackToSongList(); }, kErrorMessageSeconds, false);
}

void Song::SetupForRevive(float timeRevert) {
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    // Without a first source or a clock nothing is changed, and the pause flags stay as they were.
    if (!music || !clock_) return;
    const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
    // Clock time runs ahead of the music by lead. At 30000 ms, going back 3 s with a lead of 500
    // ms, the music restarts at 26.5 s and the clock at 27000 ms. Near the start the music stops
    // at 0 and the clock at lead.
    const double at = std::max(0.0, stopwatchMillisec() - timeRevert * 1000.0 - lead) / 1000.0;
    songStarted = true;
    for (const Handle<AudioSource>& h : musicSources) {
        if (AudioSource* source = h.get()) {
            source->Stop();
            source->SetTime(at);
            source->Play();
        }
    }
    isPauseCountTime = false;
    clock_->Start(at * 1000.0 + lead);
    // Follow comes after the restart, with the same lead, so the clock and the first source keep
    // the offset used above.
    clock_->Follow(music->voice(), lead);
    isPause = false;
}

}  // namespace Quavera::GamePlay
