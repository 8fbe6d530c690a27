#pragma once
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"

namespace Engine {
class ParticleSystem;
}

namespace Quavera::GamePlay {

class NoteObject;
class Song;

// The player's input: presses and releases of the four lanes, from the keyboard (the player's bindings, the
// arrow keys and D F J K by default) and from the lane zones at the bottom of the screen (touch or mouse),
// each judged at the song time it was made. The session steps it once per frame, before the notes (Song::Update).
//
// Each press judges the front note of its lane (the live note with the smallest strum time) at the press's
// own time: a tap or a hold's head in reach is hit and rated by its height then; a press with no note in
// reach costs one miss for that lane (nothing with ghost tapping on); a hold piece does nothing at the
// press. While a lane is held its hold pieces are taken as they pass a quarter unit below the line, each at
// the moment it does so, so releasing between two frames leaves the rest of the hold to be missed.
class Player : public Engine::Component {
public:
    static inline Player* instance = nullptr;  // the live component: set in Awake, cleared in OnDestroy
    static inline float visualOffset = 0;      // ms, stored "Visual Offset": delays every note's movement
    static inline float inputOffset = 0;       // ms, stored "Input Offset": read, not used further
    static inline bool demoMode = false, twoPlayers = false, playAsEnemy = false;
    // The lanes' keys and the pause key: the player's bindings (OptionsV2 sets them from "Keybinds").
    static inline std::array<Engine::Key, 4> primaryKeyCodes{Engine::Key::Left, Engine::Key::Down, Engine::Key::Up,
                                                             Engine::Key::Right};
    static inline std::array<Engine::Key, 4> secondaryKeyCodes{Engine::Key::D, Engine::Key::F, Engine::Key::J,
                                                               Engine::Key::K};
    static inline Engine::Key pauseKey = Engine::Key::Enter;  // pauses play; respawns on the death screen

    // Per lane d: arrNoteClick[d] is d while the lane counts as held, else -1 (a hit that ends a note gives
    // the lane up until it is pressed again); isClick[d] the lane has been pressed since its last full
    // release.
    std::array<int, 4> arrNoteClick{-1, -1, -1, -1};
    std::array<bool, 4> isClick{};
    std::array<bool, 4> isFirstClick{true, true, true, true};
    int typeClick = -1;  // lane of the last press, release or auto-hit
    int countNote = 0, countNoteEnemy = 0;
    bool isDestroyPsNote = true;

    // Scene data.
    std::array<Engine::Handle<Engine::ParticleSystem>, 4> particleClick, particleClickHold;

    // Virtual operations, in the order the frame calls them.
    virtual void CheckInput();                   // the frame's presses, held lanes and auto-play
    virtual void Hit(int lane, double atMs);     // the press of `lane` at song time atMs

    // A press (down) or release of a lane zone by a pointer; `stamp` is the input event's.
    void QueuePointer(int lane, bool down, double stamp, bool touch);
    void ClickDown(int index, double atMs);
    void ClickUp(int index, double atMs);
    void CallBackWhenClickNote();
    void CallBackWhenClickNoteEnemy();
    void ResetArrClick(int type);
    void SetDefaultNote();
    void SpawnEffect();
    // The live note with the smallest strum time in the player's lane; with `expire`, notes that had passed
    // the miss line by song time atMs are missed first. nullptr when the lane is empty.
    NoteObject* FrontNote(int lane, double atMs, bool expire);
    bool held(int lane) const { return isClick[lane & 3] && arrNoteClick[lane & 3] == (lane & 3); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Press {
        double stamp = 0;  // seconds, the event's
        int lane = 0;
        bool down = false;
        bool touch = false;
    };
    void ReadKeys(const Engine::Input& input);
    void Apply(const Press& press, double atMs);
    void SweepHeld(double atMs);  // hold pieces and notes entering reach of the held lanes, up to atMs
    void AutoPlay(double nowMs);
    void PressLookOfHold(int lane);

    Song* song_ = nullptr;
    std::vector<Press> queue_;            // this frame's presses, by stamp
    std::vector<Press> pointerQueue_;     // pointer presses since the last frame
    std::array<int, 4> heldSources_{};    // keys and fingers holding each lane
    std::array<bool, static_cast<size_t>(Engine::Key::Count)> keyDown_{};
    std::array<double, 4> pressMs_{};     // song ms of each lane's latest press
    std::array<bool, 4> touchPress_{};    // the lane's latest press was a finger (vibration)
    NoteObject* note_ = nullptr;          // the front note of the lane being processed
    double lastMs_ = 0;                   // song ms of the latest press applied
    bool autoPlay_ = false, vibration_ = true;
};

}  // namespace Quavera::GamePlay
