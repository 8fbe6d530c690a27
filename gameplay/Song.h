#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "gameplay/Judgement.h"
#include "gameplay/NoteBehaviour.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteSkin.h"
#include "gameplay/NoteThinning.h"
#include "gameplay/PlayerStat.h"
#include "gameplay/SessionListener.h"
#include "gameplay/SongRequest.h"
#include "gameplay/TimingLog.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SongClock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Pool.h"
#include "profile/GameEnums.h"

namespace Engine {
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Quavera::GamePlay {

class GameplayOverlay;
class NoteThinning;
class Player;
class SongHud;
class SongStage;

enum class StopwatchState { start = 0, stop = 1, reset = 2, restart = 3 };

// One song played from the countdown to the result: the gameplay scene's controller. It reads the selection
// from the profile, loads the chart and music, builds the spawn schedule, plays the countdown, starts the
// clock and the music after the song's two delays, and then, once per frame, spawns notes 4000 ms ahead,
// steps the player's input and the notes, judges, keeps score and health, and hands the result to the
// overlay when the music has played to its end or the player has run out of health. What the player reads
// (SongHud) and the stage's characters and cameras (SongStage) are told what happened and stepped after it.
//
// The song clock follows the music actually heard (Engine::SongClock); presses are judged at the song time
// they were made, not at the frame that reads them.
class Song : public Engine::Component {
public:
    using Rating = GamePlay::Rating;
    using Callback = std::function<void()>;
    using LaneCallback = std::function<void(int)>;

    // Virtual operations, in the order the session calls them; a duet variant overrides these.
    // Set-up.
    virtual void SetScaleNoteClick();  // lays out and scales the receptors
    virtual void LoadCharacter();      // spawns the opponent and dresses the characters
    virtual void GenerateSong();       // parses the chart and prepares the schedule; then the countdown
    // Spawns one chart note (and its hold pieces) into its lane, 4000 ms ahead of its time.
    virtual void GenNote(const KubSong::KubSection& section, const std::vector<Decimal>& note);
    virtual void SongStart();  // the countdown is over: clocks and music
    // Per frame.
    void Update() override;  // clock, spawning, input, notes, beats, health and the end, then HUD and stage
    // Judging.
    // Judges a note at song time `atMs` (its height then gives the rating). A note already judged, or
    // released, is left alone, so a note is hit at most once. Callbacks may be empty.
    virtual void NoteHit(NoteObject& note, double atMs, const Callback& callback,
                         const Callback& callbackEnemy, const LaneCallback& callbackResetArrNote);
    virtual void NoteMiss(NoteObject& note);  // a head note let pass or an empty tap; a hold piece let pass
    // End.
    virtual void BoySetLose();                      // the lose sequence after the death
    virtual void SetupForRevive(float timeRevert);  // seconds to rewind; play goes on from there
    virtual void SongDone();                        // the win
    // Whether running out of health ends the song; the duet has no health and loses only by its own rule.
    virtual bool HealthCanKill() const { return true; }

    static inline Song* instance = nullptr;  // the live session: set in Awake, cleared in OnDestroy
    static constexpr float MAXHealth = Judgement::kMaxHealth;
    static constexpr float kEndDelay = 1.75f;    // seconds from the music's end to the result
    static constexpr float kResultDelay = 2.0f;  // seconds of win poses before the win panel
    static constexpr float kErrorMessageSeconds = 2.5f;
    // Hold pieces one chart may make, about 80 times our densest chart's 843: every piece is an object
    // stepped each frame from its hold's spawn, and 40,000 long holds once made 2.6 x 10^9 of them.
    static constexpr std::int64_t kMaxHoldPieces = 1 << 16;
    // Where the receptor row is drawn in downscroll, the notes rising to it from the bottom edge (-1.8): under
    // the health bar and the pause button (which reach 2.9 units down from the top at 9:16), with a strip
    // of 1.2 units over the receptors for the rating popups and the combo. The notes rise over 6.2 units.
    static constexpr float kDownscrollLineY = 4.4f;

    // The live session is being played (started, not paused, not dead): nothing may cover it.
    static bool Playing();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Session operations.
    void ChangeStopwatchState(StopwatchState state);
    void PauseSong();   // clock, beats and music stand still; also before play begins
    void ResumeSong();  // what the pause panel does when it closes
    bool practising() const { return practice_.has_value(); }
    // Practice's restart: the stretch from its lead-in again, on the same music, at no cost.
    void RestartPractice();
    void Win_Hack();    // ends the song as a win at the next completion check
    void UpdateScoringInfo();
    // Receptor `type` shows its pressed picture (isStateAnim) or its picture at rest.
    void AnimateNote(int player, int type, bool isStateAnim);
    // A player's note passed the miss line: the miss, MaxScore, back to its pool.
    void LetPass(NoteObject& note);
    // A note thinned out of the chart: out of its lane list at the frame's end, its object destroyed.
    void DestroyNote(NoteObject& note);

    double stopwatchMillisec() const;  // the song clock, ms
    float LineY() const { return lineY_; }  // the judgement line: heights are measured from it
    float ReceptorY() const;                 // where the receptor row is drawn: LineY, or the top row in downscroll
    float noteScale() const { return noteScale_; }  // the receptors' scale, which tap notes take
    bool MusicPlaying() const;
    // Play is on, the player alive and the result not latched: notes may be judged.
    bool judging() const { return songSetupDone && songStarted && !isDead && !resultLatched_; }
    Engine::SongClock* clock() { return clock_.get(); }
    const NoteSkin& skin() const { return skin_; }
    bool resultLatched() const { return resultLatched_; }
    bool failed() const { return failed_; }  // the chart or the music could not be played
    bool showOpponentNotes() const { return onNoteEnemy_; }
    int judgedPlayerNotes() const { return maxScore_; }  // MaxScore of this session
    std::int64_t chartNotes(bool player) const { return player ? chartNotesPlayer_ : chartNotesOpponent_; }

    // Scene data: set by the scene layout, never assigned by the code.
    Engine::Handle<SongHud> hud;
    Engine::Handle<SongStage> stage;
    Engine::Handle<Engine::AudioSource> soundSource;                // plays the countdown
    Engine::AudioClipRef startSound;                                // its length is the countdown's
    Engine::AudioClipRef musicClip;                                 // the song's music, from the catalogue
    std::vector<Engine::Handle<Engine::AudioSource>> musicSources;  // element 0 is the one the session reads
    Engine::Handle<Engine::AudioSource> oopsSource;
    std::vector<Engine::AudioClipRef> noteMissClip;
    Engine::AudioClipRef deadNoise, deadConfirm, win;
    float notesOffset = 1;      // chart ms per world unit in the spawn placement
    float noteDelay = 0;        // spawn placement lead, times the chart speed
    float speedDifference = 0;  // added to every note's scroll speed
    std::array<Engine::Handle<Engine::GameObject>, 4> player1Anchors;  // left, down, up, right
    std::unique_ptr<Engine::Pool<NoteObject>> leftNotesPool, downNotesPool, upNotesPool, rightNotesPool,
        holdNotesPool;
    std::unique_ptr<NoteThinning> thinning;  // the cut-note rules, when the song asks for them
    Engine::Handle<Player> player;
    TimingLog timing;  // this song's presses and hit errors: the replay, the hit-error bar, the timing graph

    // Session state.
    bool songSetupDone = false;  // play has begun: spawning and input
    bool songStarted = false;    // play has begun; cleared at the end
    PlayerStat playerOneStats, playerTwoStats;
    bool isDead = false, respawning = false;
    std::array<std::vector<NoteObject*>, 4> player1NotesObjects, player2NotesObjects, _listNoteDelete;
    std::vector<NoteBehaviour> _noteBehaviours;
    std::array<NoteObject*, 4> player1DummyNotes{};
    std::unique_ptr<KubSong> _song;
    float health = Judgement::kStartHealth;
    NoteObject* lastNote = nullptr;
    float stepCrochet = 0;     // ms per step, a quarter beat
    float beatsPerSecond = 0;  // seconds per beat, the name notwithstanding
    int currentBeat = 0;
    bool isPause = false;
    bool isPauseCountTime = true;  // the song clock is stopped; true until the countdown ends
    int idTab = 0, currentSong = 0, currentWeek = 0, idSong = 0, idBoss = 0;
    std::string nameSong;
    ::TypePlay typePlay = ::TypePlay::Easy;
    NameMode typeMode = NameMode::FreeMode;
    float timeDelayMusic = 0, timeDelayNote = 0;  // seconds, from the catalogue
    bool isSongDone = false;
    bool isHackWin = false;

protected:
    // Steps of one frame, in this order (see Update).
    void StepClock();
    void SpawnNotes();
    void StepNotes();
    void StepBeat();
    void StepHealth();
    void StepCompletion();
    void StepView();  // lane zones, HUD and stage cameras: what the frame shows
    void Die();
    void FinishPlayerNote(NoteObject& note, const Callback& callback, const LaneCallback& reset);
    void FinishEnemyNote(NoteObject& note, const Callback& callbackEnemy);
    void ReleaseNote(NoteObject& note);
    void CompactLanes();
    void ClearLanes();
    void Report(const NoteJudgement& judgement);
    void Fail(const std::string& message);  // a chart or music that cannot be played
    void EndWith(SessionResult::Kind kind, const std::string& error);
    void BeginTiming();  // the replay's header, when play begins
    void StoreReplay() const;
    virtual void FillResult(SessionResult& /*result*/) const {}  // what a mode adds to the result
    void HandOver(bool won);
    void BackToSongList();
    void LoadSongSource();
    void StartMusic();
    void WarmPools();
    Engine::Pool<NoteObject>* PoolOf(int lane, bool holdPiece);
    GameplayOverlay* overlay() const;

    std::unique_ptr<Engine::SongClock> clock_;
    std::shared_ptr<const TextAsset> chartAsset_;
    std::shared_ptr<const KubSong> chartRead_;  // the chart of a --chart run, read once by the run
    NoteSkin skin_;
    float lineY_ = 0;
    float noteScale_ = 0.8f;
    bool fromCatalogue_ = true;
    bool heartSpent_ = true;
    bool onNoteEnemy_ = true, hideUI_ = false, noDie_ = false, infiniteTime_ = false;
    bool thinning_ = false;
    bool resultLatched_ = false;  // the music has played to its end (or the developer win): no more judging
    float endCountdown_ = 0;      // seconds left before the result
    double endMs_ = 0;            // song ms at which the music has played to its end
    int maxScore_ = 0;  // player's notes hit or let pass this session (stored as MaxScore at the end)
    std::int64_t chartNotesPlayer_ = 0, chartNotesOpponent_ = 0;
    int lastBeat_ = 0;            // song-clock beats already counted into currentBeat
    int resumeTries_ = 0;         // times the music was restarted after the device stopped it
    bool ended_ = false;          // the result (or the error) went to the listener
    bool failed_ = false;         // the chart or the music could not be played
    bool startNoteSeen_ = false;  // IsStartNote was written this session

    // Practice (SongRequest::Practice): only the stretch's notes, looped, on the music slowed.
    void StartPracticePass();  // the music and the notes from the start of the stretch's lead-in
    bool InPractice(const NoteBehaviour& note) const;
    std::optional<SongRequest::Practice> practice_;
    Engine::AudioClipRef practiceClip_;  // the music from practiceStartMs_ to the stretch's end, slowed
    double practiceStartMs_ = 0;         // chart ms the slowed music begins at
    int practicePasses_ = 0;
};

}  // namespace Quavera::GamePlay
