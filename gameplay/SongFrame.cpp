// Song: the frame loop, beats, health bar, pause and the end of the music.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// Drives a song frame by frame: the clock advances first, then notes spawn, input is read, notes
// move and finished ones leave their lanes, and beats, health and completion are checked before
// the display is drawn. The steps talk through shared members: input and notes set timers and
// flags which the display step turns into scales, colours and pictures. Those timers hold seconds,
// are counted down by the frame time and mean "active" while above zero, so readers clamp them at
// zero. Once resultLatched_ is set, the outcome stands and what remains is a delay before
// SongDone. Pausing sets isPause, which the completion and countdown steps respect.
constexpr float kIconPulse = 0.15f;      // seconds of the health icons' beat pulse, from 1.25 back to 1
constexpr float kCameraPulseDepth = 0.1f;  // orthographic size taken off at the start of a beat zoom
constexpr float kHurtIconSeconds = 2.0f;
constexpr float kComboPop = 0.12f;
constexpr float kGoShown = 0.6f;         // seconds "GO!" stays after the countdown
// Music that stops this long before its end was stopped by the device, not by the song ending.
constexpr double kEarlyStopMs = 250;
// The count is raised before the test, so three stops are answered by playing on and the fourth
// ends the session through Fail.
constexpr int kMaxMusicRestarts = 3;
constexpr float kReceptorFlash = 0.25f;  // seconds a hit's splash takes

// A portrait without a picture keeps its badge colour.
void ShowImage(Image* image, const std::string& path, Color tint) {
    // An empty path leaves both the picture and the tint as they were.
    if (!image || path.empty()) return;
    if (image->sprite != path) image->sprite = path;
    image->color = tint;
}

}  // namespace

void Song::Update() {
    // After a failure only the display keeps running; it still has to count down messageLeft_ and
    // hide the error panel.
    if (failed_) {
        StepHud();
        return;
    }
    // The clock moves before anything else, because spawning, the beat count and the completion
    // check all read the song time in this frame.
    StepClock();
    if (songSetupDone) {
        SpawnNotes();
        // Input before the notes: a press made between two frames is judged at its own time before a note
        // it reached is counted as passed in this frame.
        if (Player* p = player.get()) p->CheckInput();
        StepNotes();
        // Input and note movement only mark notes as released. Taking them out of the lanes waits
        // until both are done, so no list shrinks while it is being walked.
        CompactLanes();
        if (songStarted && MusicPlaying()) StepBeat();
        StepHealth();
        StepCompletion();
    } else {
        // Input is read before play too, but judging() is false as long as songSetupDone is.
        if (Player* p = player.get()) p->CheckInput();
        // Until play begins, each character strikes a random pose, then waits a random 0.5 to 3
        // seconds for the next. The two timers are separate, so the characters do not move in
        // step.
        if (!isSongDone) {
            Random& random = world().visualRandom();
            _bfRandomDanceTimer -= Time::deltaTime;
            _enemyRandomDanceTimer -= Time::deltaTime;
            if (_bfRandomDanceTimer <= 0) {
                BoyfriendPlayAnimation(random.Range(0, 4), true);
                _bfRandomDanceTimer = random.Range(0.5f, 3.0f);
            }
            if (_enemyRandomDanceTimer <= 0) {
                EnemyPlayAnimation(random.Range(0, 4), false);
                _enemyRandomDanceTimer = random.Range(0.5f, 3.0f);
            }
        }
    }
    if (ratingLayerTimer > 0) {
        ratingLayerTimer -= Time::deltaTime;
        if (ratingLayerTimer < 0) _currentRatingLayer = 0;
    }
    _currentEnemyIdleTimer -= Time::deltaTime;
    _currentBoyfriendIdleTimer -= Time::deltaTime;
    IdleBeforePlay();
    StepHud();
}

void Song::StepClock() {
    // With infiniteTime_ set the clock is not advanced here, so the steps that depend on song time
    // get no progress from this one.
    if (!clock_ || infiniteTime_) return;
    clock_->Update(Time::deltaTime);
}

void Song::SpawnNotes() {
    const double now = stopwatchMillisec();
    // The whole schedule is walked each frame and every entry whose count is not yet positive is
    // handed the song time. GenerateNote decides whether anything is due; a positive count takes
    // the entry out of later passes.
    for (NoteBehaviour& behaviour : _noteBehaviours)
        if (behaviour.count <= 0) behaviour.GenerateNote(now);
}

void Song::StepNotes() {
    // The lanes are walked by index with the size read again each time, so a lane that grows
    // during MoveNote does not invalidate the loop. Notes already released this frame are skipped,
    // as they stay listed until CompactLanes.
    for (auto* side : {&player1NotesObjects, &player2NotesObjects})
        for (std::vector<NoteObject*>& lane : *side)
            for (size_t i = 0; i < lane.size(); ++i)
                if (!lane[i]->isReleased) lane[i]->MoveNote();
}

// Drops the pointers of released notes from the lanes and from _listNoteDelete, keeping the rest
// in order. The lists do not own the notes, so nothing is destroyed here.
void Song::CompactLanes() {
    const auto released = [](const NoteObject* n) { return n->isReleased; };
    for (auto* side : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (std::vector<NoteObject*>& lane : *side) std::erase_if(lane, released);
}

// The lists are emptied before the pools take their notes back, and lastNote is cleared with them,
// so none of these keeps a pointer to a note that the pool may hand out again.
void Song::ClearLanes() {
    for (auto* side : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (std::vector<NoteObject*>& lane : *side) lane.clear();
    for (auto* pool : {&leftNotesPool, &downNotesPool, &upNotesPool, &rightNotesPool, &holdNotesPool})
        if (*pool) (*pool)->ReleaseAll();
    lastNote = nullptr;
}

void Song::StepBeat() {
    // Beats are counted on the song clock, so the pulses stay on the music's beat however frames fall.
    const double beatMs = static_cast<double>(beatsPerSecond) * 1000.0;
    // A beat length of zero gives no beats, and the test keeps it out of the division below.
    if (beatMs <= 0) return;
    // With beatsPerSecond at 0.5 a beat lasts 500 ms, so 1740 ms is beat 3. Rounding down rather
    // than toward zero keeps times before the start negative. Beats at or below lastBeat_ give no
    // pulse, and a long frame that crosses several beats gives one.
    const int beat = static_cast<int>(std::floor(stopwatchMillisec() / beatMs));
    if (beat <= lastBeat_) return;
    lastBeat_ = beat;
    ++currentBeat;
    IdleOnBeat();
    if (iconPulse_ <= 0) iconPulse_ = kIconPulse;
    // The cameras zoom on every fourth counted beat, and a zoom still running is left to finish.
    if (cameraPulse_ <= 0 && currentBeat % 4 == 0 && typeMode != NameMode::DuetMode && !hideUI_)
        cameraPulse_ = beatZoomTime;
}

void Song::StepHealth() {
    if (health > MAXHealth) health = MAXHealth;
    if (health <= 0) {
        health = 0;
        // Health stays at zero after death, so isDead is what keeps Die from running again each
        // frame. When playing as the enemy or with two players, zero health does not end the song,
        // and after the result is latched it no longer can.
        if (!Player::playAsEnemy && !Player::twoPlayers && !isDead && !resultLatched_) Die();
    }
    if (isDead && !respawning) {
        const Input* input = world().service<Input>();
        // While dead, the pause key confirms the respawn instead. The music is stopped before the
        // confirm sound starts on the same source, and respawning makes the key count once.
        if (input && input->GetKeyDown(Player::pauseKey)) {
            if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) {
                music->Stop();
                if (deadConfirm) music->PlayOneShot(deadConfirm);
            }
            respawning = true;
        }
    }
}

void Song::StepCompletion() {
    if (!songStarted || isSongDone || isDead) return;
    const double now = stopwatchMillisec();
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    // An endMs_ of zero means no end is known; without that test the result would be latched on
    // the first frame.
    if (!resultLatched_ && endMs_ > 0 && now >= endMs_) {
        // The music has played to its end: the result is fixed from here, whatever the last notes do.
        resultLatched_ = true;
        endCountdown_ = kEndDelay;
    }
    // A silent source counts as stopped early only if the clock follows it, the game is not paused
    // and more than 250 ms remain. With endMs_ at 120000, silence at 90000 restarts the music,
    // while at 119800 it is left to end.
    if (!resultLatched_ && music && clock_ && clock_->following() && !isPause && !music->isPlaying() &&
        now < endMs_ - kEarlyStopMs) {
        // The device stopped the music early (it was lost or restarted): play on from where it was.
        if (++resumeTries_ > kMaxMusicRestarts) {
            Fail("the sound device keeps stopping the music");
            return;
        }
        // The lead is the song time at which the music begins. With a music delay of 3 s and a
        // note delay of 1 s it is 2000 ms, so song time 12000 resumes the music at 10 s. Before
        // the lead has passed, the position is held at zero.
        const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
        Log::Warn("the music stopped at ", now, " ms of ", endMs_, "; playing on from there");
        music->SetTime(std::max(0.0, now - lead) / 1000.0);
        music->Play();
        // The clock is attached again after Play, using the voice the source has by then and the
        // same lead, so song time and music position keep their offset.
        clock_->Follow(music->voice(), lead);
    }
    if (!resultLatched_) return;
    const GameplayOverlay* o = overlay();
    // The delay before the result stands still during a respawn, a pause or an open pause panel,
    // so SongDone cannot arrive underneath them.
    if (respawning || isPause || (o && o->IsPausePanelOpen())) return;
    endCountdown_ -= Time::deltaTime;
    if (endCountdown_ <= 0) SongDone();
}

// Besides stopping the clock and all music sources, this sets isPause, which keeps StepCompletion
// from taking the silent source for one the device stopped. It also holds the opening countdown.
void Song::PauseSong() {
    isPause = true;
    ChangeStopwatchState(StopwatchState::stop);
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->Pause();
}

void Song::ResumeSong() {
    ChangeStopwatchState(StopwatchState::start);
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->UnPause();
    // Cleared last, once the sources have been told to continue, so the pause flag covers the
    // whole time they are silent.
    isPause = false;
}

// Latches the result as the music's natural end would, so StepCompletion calls SongDone after
// kEndDelay. The latch also keeps the paused music from being restarted, and a delay already
// running is not started over.
void Song::Win_Hack() {
    isHackWin = true;
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->Pause();
    if (!resultLatched_) {
        resultLatched_ = true;
        endCountdown_ = kEndDelay;
    }
}

void Song::AnimateNote(int /*player*/, int type, bool isStateAnim) {
    // Masking with 3 folds any type into lanes 0 to 3; type 6, for example, is lane 2.
    const size_t d = static_cast<size_t>(type & 3);
    receptorPressed_[d] = isStateAnim;
    ShowReceptor(d);
    if (GameObject* glow = player1Glow[d].get()) glow->SetActive(isStateAnim);
}

void Song::ShowReceptor(size_t d) {
    SpriteRenderer* receptor = player1NoteSprites[d].get();
    if (!receptor) return;
    // Just hit: the confirm picture; held: pressed; else at rest.
    const std::string& picture = receptorFlash_[d] > 0 ? player1NoteSpritesConfirm[d]
                                 : receptorPressed_[d]  ? player1NoteSpritesPress[d]
                                                        : player1NoteSpritesNormal[d];
    // A skin without a picture for this state leaves the one already shown.
    if (!picture.empty() && receptor->image != picture) receptor->image = picture;
}

void Song::ShowComboDigits(int combo) {
    // Up to four digits, side by side at the lettering's advance, centred.
    constexpr float kAdvance = 95;
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::min(combo, 9999));
    // to_chars writes no terminator, so the digit count comes from the end pointer. The cap of
    // 9999 keeps it within the four images.
    const int count = ec == std::errc() ? static_cast<int>(end - digits) : 0;
    for (int i = 0; i < static_cast<int>(imgComboDigits.size()); ++i) {
        Image* image = imgComboDigits[static_cast<size_t>(i)].get();
        if (!image) continue;
        const bool on = i < count;
        if (image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
        if (!on) continue;
        const std::string& picture = sprDigits[static_cast<size_t>(digits[i] - '0')];
        if (image->sprite != picture) image->sprite = picture;
        // Offsets are measured from the middle of the number: three digits sit at -95, 0 and 95.
        if (RectTransform* rect = image->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - (count - 1) * 0.5f) * kAdvance;
    }
}

void Song::SetSpriteIconBar() {
    const Color white = Color::White();
    if (!isActionNotePlayerHit && !isActionNoteEnemyHit) {
        ShowImage(enemyHealthIcon.get(), bossNormal.path, bossNormal.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitNormal, white);
        return;
    }
    // When both flags are set, the player's hit is shown first.
    if (isActionNotePlayerHit) {
        ShowImage(enemyHealthIcon.get(), bossDead.path, bossDead.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitNormal, white);
        // The timer is started only when it is not running. StepHud calls this every frame while a
        // flag is set, so restarting it each time would keep the hurt portrait up for good.
        if (enemyHurtIcon_ <= 0) enemyHurtIcon_ = kHurtIconSeconds;
    } else {
        ShowImage(enemyHealthIcon.get(), bossNormal.path, bossNormal.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitDead, white);
        if (playerHurtIcon_ <= 0) playerHurtIcon_ = kHurtIconSeconds;
    }
}

void Song::LayOutLaneZones() {
    const Canvas* canvas = battleCanvas.get();
    if (!canvas) return;
    const Vec2 size = canvas->size();
    // The layout is redone only when the canvas width changes; the starting value of -1 makes the
    // first call do it.
    if (size.x == zonesForWidth_) return;
    zonesForWidth_ = size.x;
    // Each zone reaches halfway to the next lane, the outer ones to the screen's edges, so on any screen
    // shape a thumb on a lane's column presses that lane.
    const float perUnit = size.y / (2.0f * _defaultZoom);
    std::array<float, 4> x{};
    for (size_t d = 0; d < 4; ++d) {
        const GameObject* anchor = player1Anchors[d].get();
        x[d] = size.x * 0.5f + (anchor ? anchor->transform().localPosition.x : 0.0f) * perUnit;
    }
    for (size_t d = 0; d < 4; ++d) {
        RectTransform* zone = laneZones[d].get();
        if (!zone) continue;
        // Lanes at 636 and 852 meet at 744, so the first zone runs from 0 to 744.
        const float left = d == 0 ? 0.0f : (x[d - 1] + x[d]) * 0.5f;
        const float right = d == 3 ? size.x : (x[d] + x[d + 1]) * 0.5f;
        // Both anchors lie on the left edge and span the full height, so sizeDelta gives the width
        // directly and its zero height means as tall as the parent.
        zone->anchorMin = {0, 0};
        zone->anchorMax = {0, 1};
        zone->pivot = {0, 0.5f};
        zone->anchoredPosition = {left, 0};
        zone->sizeDelta = {right - left, 0};
        if (RectTransform* pad = zone->transform().childCount() > 0
                                     ? zone->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()
                                     : nullptr)
            pad->anchoredPosition.x = x[d] - (left + right) * 0.5f;
    }
}

void Song::StepHud() {
    const float dt = Time::deltaTime;
    LayOutLaneZones();
    // The health bar: the player's share fills from the right, the icons sit where the two shares meet.
    const float h = std::clamp(health / MAXHealth, 0.0f, 1.0f);
    if (Image* bar = boyfriendHealthBar.get()) bar->fillAmount = h;
    if (Image* bar = enemyHealthBar.get()) bar->fillAmount = 1 - h;
    // The portraits meet at the split, kept far enough in that neither leaves the screen.
    const float split = std::clamp(healthBarWidth * 0.5f - h * healthBarWidth, -healthBarWidth * 0.5f + 40,
                                   healthBarWidth * 0.5f - 40);
    const float iconScale = 1.0f + 0.25f * std::max(0.0f, iconPulse_) / kIconPulse;
    if (RectTransform* icon = enemyHealthIconRect.get()) {
        icon->anchoredPosition.x = split - 70;
        icon->drawScale = iconScale;
    }
    if (RectTransform* icon = boyfriendHealthIconRect.get()) {
        icon->anchoredPosition.x = split + 70;
        icon->drawScale = iconScale;
    }
    // The first call shows the hurt portraits and starts their timer; the timers then run, and the
    // call after them restores the normal portraits in the same frame that the last flag clears.
    if (isActionNotePlayerHit || isActionNoteEnemyHit) SetSpriteIconBar();
    if (enemyHurtIcon_ > 0 && (enemyHurtIcon_ -= dt) <= 0) isActionNotePlayerHit = false;
    if (playerHurtIcon_ > 0 && (playerHurtIcon_ -= dt) <= 0) isActionNoteEnemyHit = false;
    if (!isActionNotePlayerHit && !isActionNoteEnemyHit) SetSpriteIconBar();
    iconPulse_ -= dt;

    // A smaller orthographic size zooms in. A pulse starts 0.1 below the rest size and returns
    // evenly over beatZoomTime. Sizes are set from the rest values every frame, so pulses cannot
    // add up.
    const float zoom = cameraPulse_ > 0 && beatZoomTime > 0 ? kCameraPulseDepth * cameraPulse_ / beatZoomTime : 0.0f;
    if (Camera* camera = gamePlayCamera.get()) camera->orthographicSize = _defaultZoom - zoom;
    if (Camera* camera = mainCamera.get()) camera->orthographicSize = defaultGameZoom - zoom;
    cameraPulse_ -= dt;

    // Combo: shown from 2 in a row, with a pop on each hit.
    const int combo = playerOneStats.currentCombo;
    if (RectTransform* rect = rectCombo.get()) {
        if ((combo >= 2) != rect->gameObject().activeSelf()) rect->gameObject().SetActive(combo >= 2);
        rect->drawScale = 1.0f + 0.3f * std::max(0.0f, comboPop_) / kComboPop;
    }
    if (combo != shownCombo_) {
        shownCombo_ = combo;
        if (!sprDigits[0].empty() && imgComboDigits[0]) {
            ShowComboDigits(combo);
        } else if (Text* t = txtComboValue.get()) {
            t->SetText(std::to_string(combo));
        }
    }
    comboPop_ -= dt;
    if (Text* word = txtJudgement.get()) {
        const bool show = judgementShown_ > 0;
        if (word->gameObject().activeSelf() != show) word->gameObject().SetActive(show);
        if (show) {
            // The age assumes the word is shown for 0.6 s: it starts at 1.35 times its size,
            // settles within 0.09 s and fades over the last 0.25 s.
            const float age = 0.6f - judgementShown_;
            word->color.a = std::clamp(judgementShown_ / 0.25f, 0.0f, 1.0f);
            if (RectTransform* rect = word->gameObject().GetComponent<RectTransform>())
                rect->drawScale = 1.0f + 0.35f * std::max(0.0f, 1.0f - age / 0.09f);
        }
        judgementShown_ -= dt;
    }

    // Time left in the song.
    if (Text* t = songDurationText.get(); t && musicClip && songStarted && MusicPlaying()) {
        const AudioSource* music = musicSources[0].get();
        // Whole seconds are compared so the text is rebuilt only when it changes; 125.7 s left
        // reads "2 : 05".
        const int r = std::max(0, static_cast<int>(musicClip->length() - music->time()));
        if (r != shownSeconds_) {
            shownSeconds_ = r;
            t->SetText(std::to_string(r / 60 % 60) + " : " + (r % 60 < 10 ? "0" : "") + std::to_string(r % 60));
        }
    }

    // Countdown: three, two, one, then "GO!" as play begins; pictured when the art has the numbers.
    if (countdownLeft_ > -kGoShown && !isPause) countdownLeft_ -= dt;
    const bool counting = countdownLength_ > 0 && countdownLeft_ > -kGoShown && !failed_;
    const float done = countdownLength_ > 0 ? 1.0f - std::max(0.0f, countdownLeft_) / countdownLength_ : 1.0f;
    // The countdown is split into three equal parts. With a length of 3 s and 1.2 s left, 0.6 is
    // done, which is 1.8 parts: step 1, the "2", with 0.8 of it gone. The cap at 2 keeps rounding
    // from showing "GO!" early.
    const int step = countdownLeft_ <= 0 ? 3 : std::min(2, static_cast<int>(done * 3.0f));
    const float within = countdownLeft_ <= 0 ? -countdownLeft_ / kGoShown : done * 3.0f - step;
    // Each step is opaque for its first 0.4 and fades to 0.4 at its end, while its size drops from
    // 1.35 to 1 within the first third.
    const float alpha = std::clamp(1.4f - within, 0.0f, 1.0f);
    const float pop = 1.35f - 0.35f * std::min(1.0f, within * 3.0f);
    // The first picture alone decides whether the pictured countdown or the text is used, and the
    // other stays out of the way.
    Image* pictured = sprCountdown[0].empty() ? nullptr : imgCountdown.get();
    if (pictured) {
        if (pictured->gameObject().activeSelf() != counting) pictured->gameObject().SetActive(counting);
        if (counting) {
            if (pictured->sprite != sprCountdown[static_cast<size_t>(step)])
                pictured->sprite = sprCountdown[static_cast<size_t>(step)];
            pictured->color.a = alpha;
            if (RectTransform* rect = pictured->gameObject().GetComponent<RectTransform>()) rect->drawScale = pop;
        }
    }
    if (Text* t = txtCountdown.get()) {
        const bool show = counting && !pictured;
        if (t->gameObject().activeSelf() != show) t->gameObject().SetActive(show);
        if (show) {
            static constexpr const char* kSteps[] = {"3", "2", "1", "GO!"};
            if (t->text() != kSteps[step]) t->SetText(kSteps[step]);
            t->color.a = alpha;
            if (RectTransform* rect = t->gameObject().GetComponent<RectTransform>()) rect->drawScale = pop;
        }
    }

    // A hit lights its receptor and throws the lane's burst: the skin's splash, else a ring of light.
    for (size_t d = 0; d < 4; ++d) {
        // k falls from 1 at the hit to 0 when the flash ends. The splash grows from 0.85 to 1.3
        // times the note scale and starts to fade once k is below 0.625; the ring widens while it
        // thins.
        const float k = std::max(0.0f, receptorFlash_[d]) / kReceptorFlash;
        ShowReceptor(d);
        if (SpriteRenderer* receptor = player1NoteSprites[d].get()) {
            const float s = noteScale_ * (1.0f + 0.08f * k);
            receptor->transform().localScale = {s, s};
        }
        if (SpriteRenderer* splash = player1Splash[d].get(); splash && !splash->image.empty()) {
            splash->SetEnabled(k > 0);
            const float grow = noteScale_ * (0.85f + 0.45f * (1.0f - k));
            splash->transform().localScale = {grow, grow};
            splash->color.a = std::min(1.0f, 1.6f * k);
        } else if (ShapeRenderer* ring = player1Burst[d].get()) {
            ring->SetEnabled(k > 0);
            const float r = 1.0f + 0.9f * (1.0f - k);
            ring->size = {r, r};
            ring->thickness = 0.06f + 0.12f * k;
            ring->color.a = 0.85f * k;
        }
        const bool was = receptorFlash_[d] > 0;
        receptorFlash_[d] -= dt;
        // The flash ran out in this frame, so the picture is chosen again now; otherwise the
        // confirm picture would stay for one more frame.
        if (was && receptorFlash_[d] <= 0) ShowReceptor(d);
    }

    // The timer is lowered inside the test, so the panel is hidden once, on the frame that crosses
    // zero.
    if (messageLeft_ > 0 && (messageLeft_ -= dt) <= 0)
        if (RectTransform* panel = rectMessage.get()) panel->gameObject().SetActive(false);

    // A title wider than its banner scrolls through it, from the right edge out to the left.
    RectTransform* title = rectTxtNameSong.get();
    const RectTransform* frame = rectFrameSong.get();
    const Text* titleText = txtNameSong.get();
    if (title && frame && titleText && !titleText->lines().empty()) {
        const float width = titleText->lines().front().rect.w;
        if (width > frame->rect().w - 20) {
            titleScroll_ += dt;
            // The title waits at its starting point until titleScroll_ passes 1, then crosses
            // every 4 seconds. At titleScroll_ 3 it is halfway, which is centred. A title 400 wide
            // in a frame of 300 travels from 350 to -350, fully out of the frame at both ends.
            const float t = std::fmod(std::max(0.0f, titleScroll_ - 1.0f), 4.0f) / 4.0f;
            title->anchoredPosition.x = Lerp(frame->rect().w * 0.5f + width * 0.5f, -frame->rect().w * 0.5f - width * 0.5f, t);
        }
    }
}

}  // namespace Quavera::GamePlay
