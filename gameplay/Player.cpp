#include "gameplay/Player.h"

#include <algorithm>

#include "gameplay/Judgement.h"
#include "gameplay/NoteObject.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Song.h"
#include "gameplay/SongRequest.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr size_t kQueueCapacity = 64;  // presses in one frame; more are read in order all the same
constexpr int kSparks = 14;            // particles of a hit
constexpr int kHoldSparks = 3;         // particles of a hold piece taken

int LaneOf(Key key) {
    for (int d = 0; d < 4; ++d)
        if (Player::primaryKeyCodes[static_cast<size_t>(d)] == key || Player::secondaryKeyCodes[static_cast<size_t>(d)] == key)
            return d;
    return -1;
}

}  // namespace

void Player::Awake() {
    instance = this;
    queue_.reserve(kQueueCapacity);
    pointerQueue_.reserve(kQueueCapacity);
}

void Player::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Player::Start() {
    countNote = countNoteEnemy = 0;
    visualOffset = CustomPlayerPrefs::GetFloat("Visual Offset", 0);
    inputOffset = CustomPlayerPrefs::GetFloat("Input Offset", 0);
    if (!std::isfinite(visualOffset) || std::fabs(visualOffset) > 500) visualOffset = 0;
    if (const auto* request = world().service<SongRequest>(); request && request->visualOffset)
        visualOffset = *request->visualOffset;
    autoPlay_ = VariableSystem::AutoPlay();
    vibration_ = VariableSystem::Vibration();
    song_ = Song::instance;
}

void Player::QueuePointer(int lane, bool down, double stamp, bool touch) {
    if (lane < 0 || lane > 3) return;
    pointerQueue_.push_back({stamp, lane, down, touch});
}

void Player::ReadKeys(const Input& input) {
    for (const KeyEvent& e : input.keyEvents()) {
        const int lane = LaneOf(e.key);
        if (lane < 0 || e.repeat) continue;
        // Each key is one source: a second down without an up (focus came back) is not a second press.
        bool& down = keyDown_[static_cast<size_t>(e.key)];
        if (down == e.down) continue;
        down = e.down;
        queue_.push_back({e.stamp, lane, e.down, false});
    }
}

void Player::CheckInput() {
    Song* song = song_ ? song_ : Song::instance;
    if (!song) return;
    // Every frame, so a script or a developer can turn it on or off in the middle of a song.
    autoPlay_ = VariableSystem::AutoPlay();
    queue_.clear();
    if (const Input* input = world().service<Input>()) ReadKeys(*input);
    queue_.insert(queue_.end(), pointerQueue_.begin(), pointerQueue_.end());
    pointerQueue_.clear();
    // Keys and pointers arrive on their own lists; put them in the order they were made (few, nearly sorted,
    // and no scratch memory, as a library sort may take).
    for (size_t i = 1; i < queue_.size(); ++i)
        for (size_t j = i; j > 0 && queue_[j].stamp < queue_[j - 1].stamp; --j) std::swap(queue_[j], queue_[j - 1]);

    const double now = song->stopwatchMillisec();
    SongClock* clock = song->clock();
    const bool play = song->songSetupDone && song->songStarted && !song->isDead;
    for (const Press& press : queue_) {
        // Song time of the press: its stamp on the clock's mapping, never before the press before it.
        const double at = std::clamp(clock ? clock->SongMillisAt(press.stamp) : now, std::min(lastMs_, now), now);
        lastMs_ = at;
        if (play) SweepHeld(at);
        Apply(press, at);
    }
    lastMs_ = now;
    if (!play) return;
    SweepHeld(now);
    if (autoPlay_) AutoPlay(now);
}

void Player::Apply(const Press& press, double atMs) {
    int& sources = heldSources_[static_cast<size_t>(press.lane)];
    const SongClock* clock = song_ ? song_->clock() : nullptr;
    const bool recorded = song_ && song_->judging() && clock && clock->following();
    if (press.down) {
        if (recorded) song_->timing.Press(atMs, press.lane, true);
        ++sources;
        touchPress_[static_cast<size_t>(press.lane)] = press.touch;
        ClickDown(press.lane, atMs);
        return;
    }
    if (sources == 0) return;
    if (--sources > 0) return;
    if (recorded) song_->timing.Press(atMs, press.lane, false);
    ClickUp(press.lane, atMs);
}

void Player::ClickDown(int index, double atMs) {
    const size_t d = static_cast<size_t>(index & 3);
    arrNoteClick[d] = index;
    isFirstClick[d] = false;
    isClick[d] = true;
    typeClick = index;
    pressMs_[d] = atMs;
    if (Song* song = Song::instance) {
        song->AnimateNote(1, index, true);
        if (song->judging()) Hit(index, atMs);
    }
}

void Player::ClickUp(int index, double /*atMs*/) {
    const size_t d = static_cast<size_t>(index & 3);
    arrNoteClick[d] = -1;
    if (Song* song = Song::instance) {
        song->AnimateNote(1, index, false);
        // Let go: the rest of the hold falls past the line, to be missed.
        for (NoteObject* n : song->player1NotesObjects[d]) n->isEaten = false;
    }
    note_ = FrontNote(index, 0, false);
    SetDefaultNote();
    typeClick = index;
    for (int k = 0; k < 4; ++k)
        if (k != index && arrNoteClick[static_cast<size_t>(k)] != -1 && !autoPlay_) return;
    isFirstClick[d] = true;
    isClick[d] = false;
    isDestroyPsNote = true;
}

NoteObject* Player::FrontNote(int lane, double atMs, bool expire) {
    Song* song = Song::instance;
    if (!song) return nullptr;
    const bool missing = expire && song->MusicPlaying() && song->judging();
    for (NoteObject* n : song->player1NotesObjects[static_cast<size_t>(lane & 3)]) {
        if (n->isReleased) continue;
        // A note that had passed the miss line by the press's time was missed before it.
        if (missing && n->isRemoveNote && Judgement::PastMissLine(n->HeightAt(atMs), song->LineY())) {
            song->LetPass(*n);
            continue;
        }
        return n;
    }
    return nullptr;
}

void Player::Hit(int lane, double atMs) {
    Song* song = Song::instance;
    if (!song) return;
    note_ = FrontNote(lane, atMs, true);
    const bool reach = note_ && Judgement::InReach(note_->HeightAt(atMs), song->LineY());
    if (!reach) {
        // An empty tap costs one miss, for this lane only; a hold piece out of reach costs nothing.
        if (note_ && note_->susNote) return;
        if (OptionsV2::GhostTapping) {
            // Free, but it does not arm the lane: holding a lane down must not take the notes as they come.
            ResetArrClick(lane);
            return;
        }
        if (NoteObject* dummy = song->player1DummyNotes[static_cast<size_t>(lane & 3)]) song->NoteMiss(*dummy);
        return;
    }
    if (note_->susNote) {
        PressLookOfHold(lane);
        return;  // pieces are taken as they pass the line (SweepHeld)
    }
    note_->ChangeSpriteClick(true);
    const bool holdHead = note_->isBeginNote;
    song->NoteHit(*note_, atMs, [this] { CallBackWhenClickNote(); }, [this] { CallBackWhenClickNoteEnemy(); },
                  [this](int type) { ResetArrClick(type); });
    if (holdHead) PressLookOfHold(lane);  // the hold is eaten at the line from here on
}

void Player::SweepHeld(double atMs) {
    Song* song = Song::instance;
    if (!song) return;
    const float line = song->LineY();
    for (int d = 0; d < 4; ++d) {
        while (held(d) && song->judging()) {
            // Not expired at atMs: a held lane takes what reaches it, however late in the frame that was.
            NoteObject* n = FrontNote(d, atMs, false);
            if (!n) break;
            const double pressed = pressMs_[static_cast<size_t>(d)];
            note_ = n;
            if (n->susNote) {
                const double due = n->TimeAtHeight(line - Judgement::kHoldHitDepth);
                if (due > atMs) {
                    PressLookOfHold(d);
                    break;
                }
                PressLookOfHold(d);
                song->NoteHit(*n, std::max(due, pressed), [this] { CallBackWhenClickNote(); },
                              [this] { CallBackWhenClickNoteEnemy(); }, [this](int type) { ResetArrClick(type); });
                continue;
            }
            // A tap reaching a lane that is still held from an empty press is taken as it comes into reach.
            const double reach = n->TimeAtHeight(line + Judgement::kReachAbove);
            if (reach > atMs) break;
            n->ChangeSpriteClick(true);
            song->NoteHit(*n, std::max(reach, pressed), [this] { CallBackWhenClickNote(); },
                          [this] { CallBackWhenClickNoteEnemy(); }, [this](int type) { ResetArrClick(type); });
        }
    }
}

void Player::AutoPlay(double nowMs) {
    Song* song = Song::instance;
    if (!song) return;
    const float line = song->LineY();
    for (int d = 0; d < 4; ++d) {
        while (song->judging()) {
            NoteObject* n = FrontNote(d, nowMs, false);
            if (!n) break;
            // Taken the moment it reaches the line, so a long frame cannot carry it past the miss line.
            const double due = n->TimeAtHeight(line);
            if (due > nowMs) break;
            typeClick = d;
            note_ = n;
            if (n->susNote) PressLookOfHold(d); else n->ChangeSpriteClick(true);
            song->AnimateNote(1, d, n->susNote && !n->lastSusNote);
            const bool holdHead = n->isBeginNote;
            song->NoteHit(*n, due, [this] { CallBackWhenClickNote(); }, [this] { CallBackWhenClickNoteEnemy(); }, {});
            if (holdHead) PressLookOfHold(d);
        }
    }
}

void Player::PressLookOfHold(int lane) {
    Song* song = Song::instance;
    if (!song) return;
    for (NoteObject* n : song->player1NotesObjects[static_cast<size_t>(lane & 3)]) {
        if (n->isReleased) continue;
        n->ChangeSpriteClick(true);
        n->isEaten = n->susNote;
        if (n->lastSusNote) break;
    }
}

void Player::SetDefaultNote() {
    if (!note_) return;
    if (!note_->susNote) {
        note_->ChangeSpriteClick(true);
        return;
    }
    Song* song = Song::instance;
    if (!song) return;
    for (auto& lane : song->player1NotesObjects) {
        for (NoteObject* n : lane) {
            if (n->isReleased) continue;
            n->ChangeSpriteClick(false);
            if (n->lastSusNote) return;
        }
    }
}

void Player::CallBackWhenClickNote() {
    SpawnEffect();
    if (autoPlay_) {
        isDestroyPsNote = true;
        SetDefaultNote();
    }
    const size_t d = static_cast<size_t>(typeClick & 3);
    if (!autoPlay_ && vibration_ && touchPress_[d])
        if (Device* device = world().service<Device>()) device->Vibrate(30, 30);
}

void Player::CallBackWhenClickNoteEnemy() { ++countNoteEnemy; }

void Player::ResetArrClick(int type) { arrNoteClick[static_cast<size_t>(type & 3)] = -1; }

void Player::SpawnEffect() {
    if (!note_) return;
    const size_t d = static_cast<size_t>(note_->type & 3);
    if (note_->susNote) {
        if (ParticleSystem* ps = particleClickHold[d].get()) ps->Emit(kHoldSparks);
    } else if (ParticleSystem* ps = particleClick[d].get()) {
        ps->Emit(kSparks);
    }
}

}  // namespace Quavera::GamePlay
