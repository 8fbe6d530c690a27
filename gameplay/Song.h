#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DataBoss.h"
#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "gameplay/Judgement.h"
#include "gameplay/NoteBehaviour.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteThinning.h"
#include "gameplay/NoteSkin.h"
#include "gameplay/PlayerStat.h"
#include "gameplay/RatingObject.h"
#include "gameplay/SessionListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SongClock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Pool.h"
#include "profile/GameEnums.h"

namespace Engine {
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ShapeRenderer;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Quavera::GamePlay {

class Boy;
class CameraMovement;
class Enemy;
class GameplayOverlay;
class GirlBackground;
class NoteThinning;
class Player;

enum class StopwatchState { start = 0, stop = 1, reset = 2, restart = 3 };

// One song played from the countdown to the result: the gameplay scene's controller. It reads the selection
// from the profile, loads the chart and music, builds the spawn schedule, plays the countdown, starts the
// clock and the music after the song's two delays, and then, once per frame, spawns notes 4000 ms ahead,
// steps the player's input and the notes, judges, keeps score and health, and hands the result to the
// overlay when the music has played to its end or the player has run out of health.
//
// The song clock follows the music actually heard (Engine::SongClock); presses are judged at the song time
// they were made, not at the frame that reads them.
class Song : public Engine::Component {
public:
    using Rating = GamePlay::Rating;
    using Callback = std::function<void()>;
    using LaneCallback = std::function<void(int)>;

    static inline Song* instance = nullptr;  // the live session: set in Awake, cleared in OnDestroy
    static constexpr float MAXHealth = Judgement::kMaxHealth;
    static constexpr float kEndDelay = 1.75f;     // seconds from the music's end to the result
    static constexpr float kResultDelay = 2.0f;   // seconds of win poses before the win panel
    static constexpr float kErrorMessageSeconds = 2.5f;

    // Virtual operations, in the order the session calls them; a duet variant overrides these.
    virtual void SetScaleNoteClick();  // lays out and scales the receptors
    virtual void LoadCharacter();      // spawns the opponent and dresses the characters
    virtual void SongStart();          // the countdown is over: clocks and music
    virtual void BoyfriendPlayAnimation(int type, bool isHit);
    // Judges a note at song time `atMs` (its height then gives the rating). A note already judged, or
    // released, is left alone, so a note is hit at most once. Callbacks may be empty.
    virtual void NoteHit(NoteObject& note, double atMs, const Callback& callback, const Callback& callbackEnemy,
                         const LaneCallback& callbackResetArrNote);
    virtual void NoteMiss(NoteObject& note);  // a head note let pass or an empty tap; a hold piece let pass
    virtual void BoySetLose();                // the lose sequence after the death
    virtual void SongDone();                  // the win

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Session operations.
    void GenerateSong();  // parses the chart and prepares the schedule; then the countdown
    void GenNote(const KubSong::KubSection& section, const std::vector<Decimal>& note);
    void ChangeStopwatchState(StopwatchState state);
    void EnemyPlayAnimation(int type, bool isNoteHold);
    void PauseSong();   // clock, beats and music stand still; also before play begins
    void ResumeSong();  // what the pause panel does when it closes
    void Win_Hack();    // ends the song as a win at the next completion check
    void UpdateScoringInfo();
    // Receptor `type` shows its pressed picture (isStateAnim) or its picture at rest.
    void AnimateNote(int player, int type, bool isStateAnim);
    // A player's note passed the miss line: the miss, MaxScore, back to its pool.
    void LetPass(NoteObject& note);
    void SetupForRevive(float timeRevert);  // seconds to rewind
    // A note thinned out of the chart: out of its lane list at the frame's end, its object destroyed.
    void DestroyNote(NoteObject& note);

    double stopwatchMillisec() const;  // the song clock, ms
    float LineY() const { return lineY_; }
    float noteScale() const { return noteScale_; }  // the receptors' scale, which tap notes take
    bool MusicPlaying() const;
    // Play is on, the player alive and the result not latched: notes may be judged.
    bool judging() const { return songSetupDone && songStarted && !isDead && !resultLatched_; }
    Engine::SongClock* clock() { return clock_.get(); }
    const NoteSkin& skin() const { return skin_; }
    bool resultLatched() const { return resultLatched_; }
    bool showOpponentNotes() const { return onNoteEnemy_; }
    int judgedPlayerNotes() const { return maxScore_; }  // MaxScore of this session
    int chartNotes(bool player) const { return player ? chartNotesPlayer_ : chartNotesOpponent_; }

    // Scene data: set by the scene layout, never assigned by the code.
    Engine::Handle<Engine::AudioSource> soundSource;  // plays the countdown
    Engine::AudioClipRef startSound;                  // its length is the countdown's
    Engine::AudioClipRef musicClip;                   // the song's music, from the catalogue
    std::vector<Engine::Handle<Engine::AudioSource>> musicSources;  // element 0 is the one the session reads
    Engine::Handle<Engine::AudioSource> oopsSource;
    std::vector<Engine::AudioClipRef> noteMissClip;
    Engine::AudioClipRef deadNoise, deadConfirm, win;
    std::array<std::string, 5> ratingSprites;  // popup pictures: Sick, Good, Bad, Shit, then a miss
    Engine::Handle<Engine::Camera> mainCamera, gamePlayCamera, deadCamera;
    float beatZoomTime = 0.25f;   // seconds
    float defaultGameZoom = 5;    // rest orthographic size of mainCamera
    float notesOffset = 1;        // chart ms per world unit in the spawn placement
    float noteDelay = 0;          // spawn placement lead, times the chart speed
    float speedDifference = 0;    // added to every note's scroll speed
    Engine::Handle<Engine::Canvas> battleCanvas;
    std::array<Engine::Handle<Engine::SpriteRenderer>, 4> player1NoteSprites;  // receptors
    std::array<Engine::Handle<Engine::GameObject>, 4> player1Anchors;          // left, down, up, right
    std::array<Engine::Handle<Engine::GameObject>, 4> player1Glow;             // lane glow while held
    std::array<Engine::Handle<Engine::ShapeRenderer>, 4> player1Burst;         // ring flashed on a hit
    std::array<Engine::Handle<Engine::SpriteRenderer>, 4> player1Splash;       // the skin's burst on a hit
    std::unique_ptr<Engine::Pool<NoteObject>> leftNotesPool, downNotesPool, upNotesPool, rightNotesPool,
        holdNotesPool;
    std::unique_ptr<Engine::Pool<RatingObject>> ratingPool;
    std::unique_ptr<NoteThinning> thinning;  // the cut-note rules, when the song asks for them
    std::string boyfriendPortraitNormal, boyfriendPortraitDead;
    Engine::Handle<Engine::RectTransform> healthBar, boyfriendHealthIconRect, enemyHealthIconRect;
    Engine::Handle<Engine::Image> boyfriendHealthIcon, boyfriendHealthBar, enemyHealthIcon, enemyHealthBar;
    Engine::Handle<Engine::Text> songDurationText, playerOneScoringText, playerOneMissText, txtComboValue,
        txtNameSong, txtDifficul, txtCountdown, txtMessage, txtJudgement;
    Engine::Handle<Engine::RectTransform> rectFrameSong, rectTxtNameSong, rectCombo, rectMessage;
    Engine::Handle<Player> player;
    Engine::Handle<Boy> boy;
    Engine::Handle<GirlBackground> girlBackground;  // empty when the scene has none (the free-mode tutorial)
    std::vector<Engine::Handle<Enemy>> listEnemy;
    float enemyScale = 1;                             // the opponents' drawn size, times the rig's
    std::array<Engine::Handle<Engine::RectTransform>, 4> laneZones;  // touch zones, kept under their lanes
    // Pictured lettering, when the art has it: combo digits and word, and the countdown.
    std::array<Engine::Handle<Engine::Image>, 4> imgComboDigits;
    std::array<std::string, 10> sprDigits;
    std::array<std::string, 4> sprCountdown;  // 3, 2, 1, go
    Engine::Handle<Engine::Image> imgCountdown;
    float healthBarWidth = 760;  // canvas units the icons travel along

    // Session state.
    bool songSetupDone = false;  // play has begun: spawning and input
    bool songStarted = false;    // play has begun; cleared at the end
    float ratingLayerTimer = 0;
    float _ratingLayerDefaultTime = 2.2f;
    int _currentRatingLayer = 0;
    PlayerStat playerOneStats, playerTwoStats;
    float _defaultZoom = 5;
    bool isDead = false, respawning = false;
    std::array<std::string, 4> player1NoteSpritesNormal, player1NoteSpritesPress, player1NoteSpritesConfirm;
    std::array<std::vector<NoteObject*>, 4> player1NotesObjects, player2NotesObjects, _listNoteDelete;
    std::vector<NoteBehaviour> _noteBehaviours;
    std::array<NoteObject*, 4> player1DummyNotes{};
    float enemyIdleTimer = 0.3f, boyfriendIdleTimer = 0.3f;
    float _currentEnemyIdleTimer = 0, _currentBoyfriendIdleTimer = 0;
    Data::BossSprite bossNormal, bossDead;
    std::unique_ptr<KubSong> _song;
    float health = Judgement::kStartHealth;
    NoteObject* lastNote = nullptr;
    float stepCrochet = 0;     // ms per step, a quarter beat
    float beatsPerSecond = 0;  // seconds per beat, the name notwithstanding
    int currentBeat = 0;
    float _bfRandomDanceTimer = 0, _enemyRandomDanceTimer = 0;
    bool isPause = false;
    bool isPauseCountTime = true;  // the song clock is stopped; true until the countdown ends
    int idTab = 0, currentSong = 0, currentWeek = 0, idSong = 0, idBoss = 0;
    std::string nameSong;
    ::TypePlay typePlay = ::TypePlay::Easy;
    NameMode typeMode = NameMode::FreeMode;
    bool isActionNoteEnemyHit = false, isActionNotePlayerHit = false;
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
    void StepHud();
    void Die();
    void FinishPlayerNote(NoteObject& note, const Callback& callback, const LaneCallback& reset);
    void FinishEnemyNote(NoteObject& note, const Callback& callbackEnemy);
    void ReleaseNote(NoteObject& note);
    void CompactLanes();
    void ClearLanes();
    void ShowRating(std::optional<Rating> rating, int lane);  // empty: a miss
    void Report(const NoteJudgement& judgement);
    void SetSpriteIconBar();
    // The stage's side of a frame: idle returns on beats, before play and after it.
    void IdleOnBeat();
    void IdleBeforePlay();
    void CharactersWin();
    void CharactersLose(const Callback& done);
    void SwingCameraBeforePlay();
    void FrameSinger(bool player);
    void ShowDeathCamera();
    void ShowReceptor(size_t lane);
    void ShowComboDigits(int combo);
    void LayOutLaneZones();
    void Fail(const std::string& message);  // a chart or music that cannot be played
    void EndWith(SessionResult::Kind kind, const std::string& error);
    void HandOver(bool won);
    void BackToSongList();
    void LoadSongSource();
    void LoadInforSong();
    void LoadIconBar();
    void StartMusic();
    void WarmPools();
    Engine::Pool<NoteObject>* PoolOf(int lane, bool holdPiece);
    GameplayOverlay* overlay() const;

    std::unique_ptr<Engine::SongClock> clock_;
    std::shared_ptr<const TextAsset> chartAsset_;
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
    int maxScore_ = 0;            // player's notes hit or let pass this session (stored as MaxScore at the end)
    int chartNotesPlayer_ = 0, chartNotesOpponent_ = 0;
    int lastBeat_ = 0;  // song-clock beats already counted into currentBeat
    float iconPulse_ = 0;        // seconds left of the health icons' beat pulse
    float cameraPulse_ = 0;      // seconds left of the cameras' beat zoom
    float playerHurtIcon_ = 0;   // seconds the player's hurt icon still shows
    float enemyHurtIcon_ = 0;
    float comboPop_ = 0;         // seconds left of the combo counter's pop
    float judgementShown_ = 0;   // seconds the rating word over the lanes still shows
    std::array<float, 4> receptorFlash_{};  // seconds left of each receptor's hit flash
    std::array<bool, 4> receptorPressed_{};  // the lane is held (its receptor shows pressed)
    float countdownLeft_ = 0;    // seconds of the countdown still to run
    float countdownLength_ = 0;
    float messageLeft_ = 0;      // seconds the error message still shows
    float zonesForWidth_ = -1;   // canvas width the lane zones were last laid out for
    int shownScore_ = -1, shownMiss_ = -1, shownCombo_ = -1, shownSeconds_ = -1;
    int resumeTries_ = 0;        // times the music was restarted after the device stopped it
    bool ended_ = false;         // the result (or the error) went to the listener
    bool failed_ = false;        // the chart or the music could not be played
    bool startNoteSeen_ = false; // IsStartNote was written this session
    float titleScroll_ = -1;     // seconds into the title's scroll; negative while it waits
    std::string scoreLabel_, missLabel_;
};

}  // namespace Quavera::GamePlay
