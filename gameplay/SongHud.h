#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/DataBoss.h"
#include "gameplay/Judgement.h"
#include "gameplay/RatingObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Pool.h"
#include "profile/GameEnums.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ShapeRenderer;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Quavera::GamePlay {

struct NoteSkin;
class Song;

// What the player reads over the song: title, score, misses, time left, the health bar with its two
// portraits, the combo, the countdown, rating popups and the receptors' hit flashes. It sits on the session's
// object and reads the session; the session tells it what happened (a hit, a miss, a beat, an error) and
// steps it once at the end of each frame, after the notes, so what it shows is that frame's state.
class SongHud : public Engine::Component {
public:
    using Rating = GamePlay::Rating;

    // Scene data: set by the scene layout.
    Engine::Handle<Song> session;
    Engine::Handle<Engine::Canvas> battleCanvas;
    std::array<Engine::Handle<Engine::SpriteRenderer>, 4> player1NoteSprites;  // receptors
    std::array<Engine::Handle<Engine::GameObject>, 4> player1Glow;             // lane glow while held
    std::array<Engine::Handle<Engine::ShapeRenderer>, 4> player1Burst;         // ring flashed on a hit
    std::array<Engine::Handle<Engine::SpriteRenderer>, 4> player1Splash;       // the skin's burst on a hit
    std::unique_ptr<Engine::Pool<RatingObject>> ratingPool;
    std::array<std::string, 5> ratingSprites;  // popup pictures: Sick, Good, Bad, Shit, then a miss
    std::string boyfriendPortraitNormal, boyfriendPortraitDead;
    Engine::Handle<Engine::RectTransform> healthBar, boyfriendHealthIconRect, enemyHealthIconRect;
    Engine::Handle<Engine::Image> boyfriendHealthIcon, boyfriendHealthBar, enemyHealthIcon, enemyHealthBar;
    Engine::Handle<Engine::Text> songDurationText, playerOneScoringText, playerOneMissText, txtComboValue,
        txtNameSong, txtDifficul, txtCountdown, txtMessage, txtJudgement;
    Engine::Handle<Engine::RectTransform> rectFrameSong, rectTxtNameSong, rectCombo, rectMessage;
    // Pictured lettering, when the art has it: combo digits and word, and the countdown.
    std::array<Engine::Handle<Engine::Image>, 4> imgComboDigits;
    std::array<std::string, 10> sprDigits;
    std::array<std::string, 4> sprCountdown;  // 3, 2, 1, go
    Engine::Handle<Engine::Image> imgCountdown;
    float healthBarWidth = 760;                                      // canvas units the icons travel along
    std::array<Engine::Handle<Engine::RectTransform>, 4> laneZones;  // touch zones, kept under their lanes

    // Set-up, in the order the session calls them.
    void Begin(bool hideUI);         // hideUI: no rating popups
    void LoadPortraits(int idBoss);  // the opponent's portraits, at rest and hurt
    void ScaleReceptors(float scale, const NoteSkin& skin);
    void SetVisible(bool on);                                             // the whole HUD canvas
    void ShowSongInfo(const std::string& nameSong, ::TypePlay typePlay);  // title and difficulty
    void SetReceptorSkin(const NoteSkin& skin);  // the receptors' pictures at rest, pressed and hit
    void WarmPopups();                           // every popup woken once, so none wakes during play
    void ShowDuration(double seconds);           // the song's length, before play
    static std::string ClockText(int seconds);   // "2:13", the one form of a time in play
    // Three, two, one over `seconds`, then "GO!": before play, and when play resumes after a pause.
    void StartCountdown(float seconds);
    void ShowMessage(const std::string& text, float seconds);  // the error card

    // What happened, as the session judges.
    void PressReceptor(int lane, bool pressed);               // the lane is held, or let go
    void ShowRating(std::optional<Rating> rating);  // empty: a miss
    void CountHeadNote();                                     // the next popup draws over this one
    void ShowScore(int score, int misses);
    void OnPlayerHit(int lane, bool holdPiece);  // the receptor flashes, the opponent's portrait hurts
    void OnOpponentHit();                        // the player's portrait hurts
    void OnPlayerMiss();                         // the player's portrait hurts for 2 s
    void OnBeat();                               // the portraits pulse
    Engine::Vec2 ReceptorScale() const;          // what a spawned tap note takes
    // Canvas y of the hit-error bar's line, next to the receptors on the readouts' side; 0 before layout.
    float errorBarY() const { return errorBarY_; }

    void Step();  // once a frame, after the session's step

private:
    void LayOutLaneZones();
    void LayOutReadouts();  // the rating popups and the combo, in the strip beyond the receptors
    void ShowReceptor(size_t lane);
    void ShowComboDigits(int combo);
    void SetSpriteIconBar();
    void StepHealthBar(float dt);
    void StepCombo(float dt);
    void StepCountdown(float dt);
    void StepReceptors(float dt);
    void StepTitle(float dt);

    bool hideUI_ = false;
    std::array<std::string, 4> receptorNormal_, receptorPress_, receptorConfirm_;
    Data::BossSprite bossNormal_, bossDead_;
    // The portraits show the player's last hit (the opponent hurt) or the opponent's (the player hurt).
    bool playerHitShown_ = false, opponentHitShown_ = false;
    float ratingLayerTimer_ = 0;
    int ratingLayer_ = 0;
    float iconPulse_ = 0;       // seconds left of the health icons' beat pulse
    float playerHurtIcon_ = 0;  // seconds the player's hurt icon still shows
    float enemyHurtIcon_ = 0;
    float comboPop_ = 0;                     // seconds left of the combo counter's pop
    float judgementShown_ = 0;               // seconds the rating word over the lanes still shows
    std::array<float, 4> receptorFlash_{};   // seconds left of each receptor's hit flash
    std::array<bool, 4> receptorPressed_{};  // the lane is held (its receptor shows pressed)
    float countdownLeft_ = 0;                // seconds of the countdown still to run
    float countdownLength_ = 0;
    float messageLeft_ = 0;     // seconds the error message still shows
    float zonesForWidth_ = -1;  // canvas width the lane zones were last laid out for
    Engine::Vec2 readoutsFor_{-1, -1};  // canvas size the popups and the combo were last laid out for
    bool readoutsDownscroll_ = false;   // and the scroll direction
    Engine::Vec2 popupAt_{};            // world: where rating popups appear
    float popupScale_ = 0.42f;          // their scale at rest
    float errorBarY_ = 0;
    int shownScore_ = -1, shownMiss_ = -1, shownCombo_ = -1, shownSeconds_ = -1;
    float titleScroll_ = -1;  // seconds into the title's scroll; negative while it waits
};

}  // namespace Quavera::GamePlay
