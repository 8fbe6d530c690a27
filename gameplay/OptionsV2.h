#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace Quavera::GamePlay {

// The gameplay switches, stored as JSON under "MiscOptions", one member per field.
struct MiscOptions {
    bool enableDownscroll = false;
    bool enableMiddlescroll = false;
    bool enableSongDuration = false;
    bool enableLiteMode = false;
    bool enableDesperateMode = false;
    bool enableDebugMode = false;
    bool enableGhostTapping = false;
};
void to_json(nlohmann::json& j, const MiscOptions& o);
void from_json(const nlohmann::json& j, MiscOptions& o);

// The five volumes in percent (0 to 100), stored as JSON under "Volume". A member the text lacks keeps its
// default here.
struct VolumeProperties {
    float instVol = 75;
    float voicesVol = 75;
    float menuVol = 75;
    float missVol = 30;
    float miscVol = 75;
};
void to_json(nlohmann::json& j, const VolumeProperties& v);
void from_json(const nlohmann::json& j, VolumeProperties& v);

// The player's keys, stored as JSON under "Keybinds": each a key's name as Engine::KeyName spells it.
// primary4K and secondary4K: left, down, up, right. pauseKeyCode also respawns on the death screen.
struct SavedKeybinds {
    std::vector<std::string> primary4K{"Left", "Down", "Up", "Right"};
    std::vector<std::string> secondary4K{"D", "F", "J", "K"};
    std::string pauseKeyCode = "Enter";
};
void to_json(nlohmann::json& j, const SavedKeybinds& k);
void from_json(const nlohmann::json& j, SavedKeybinds& k);

// The gameplay options: static switches the rhythm game reads, loaded from the store at launch
// (LoadStored) and again when an options screen starts, and the options screen's controller. The screen
// (ui/home/PanelOptions builds it) is windows behind tabs; every control writes its option and stores it
// at once, so a change holds for the next note drawn and after a restart.
class OptionsV2 : public Engine::Component {
public:
    // Stored under these keys (profile/StoredKeys.cpp lists them for --set).
    static constexpr std::string_view kMiscKey = "MiscOptions";
    static constexpr std::string_view kVolumeKey = "Volume";
    static constexpr std::string_view kKeybindsKey = "Keybinds";
    static constexpr std::string_view kNoteSpeedKey = "Note Speed";
    static constexpr std::string_view kColourSafeKey = "Colour Safe Arrows";
    static constexpr std::string_view kAudioOffsetKey = "Audio Offset";
    static constexpr std::string_view kVisualOffsetKey = "Visual Offset";
    static constexpr float kMinNoteSpeed = 0.5f, kMaxNoteSpeed = 3.0f;
    static constexpr float kMaxOffsetMs = 300;

    // What play reads.
    static inline bool LiteMode = false;      // no beat pulses, a still camera, still rating popups
    static inline bool Downscroll = false;    // the receptors at the top, notes rising to them
    static inline bool Middlescroll = false;  // the camera stays at rest (the lanes are centred already)
    static inline bool DebugMode = false;
    static inline bool GhostTapping = false;  // a press with no note in reach costs nothing
    static inline bool SongDuration = false;  // the time left is shown; the session sets it at every start
    static inline float instVolume = 0, voicesVolume = 0, missVolume = 0, menuVolume = 0, miscVolume = 0;
    static inline float NoteSpeed = 1;  // times the chart's own scroll speed
    static inline bool ColourSafeArrows = false;
    static inline SavedKeybinds keybinds;
    static inline OptionsV2* instance = nullptr;

    static bool DesperateMode() { return desperateMode_; }
    static void SetDesperateMode(bool on);  // on also turns LiteMode on; off leaves it

    // Reading and writing the records. A text that is not JSON, or one with a member of the wrong type or
    // out of range, reads as the defaults, with a warning.
    static MiscOptions ReadMisc(std::string_view text);
    static VolumeProperties ReadVolume(std::string_view text);
    static SavedKeybinds ReadKeybinds(std::string_view text);
    // A volume typed in a field: a plain decimal number in the one invariant form ("50", "12.5", "-3"),
    // clamped to 0..100; nullopt for anything else ("", "abc", "1e2", "50%", "nan").
    static std::optional<float> ParseVolume(std::string_view text);
    static std::string VolumeText(float percent);  // "50", "12.5": the form ParseVolume reads

    // Every option from the store into the switches (and Player's keys), with no screen: at launch.
    static void LoadStored();
    static void SaveKeybinds();             // keybinds to the store, and Player's keys from it
    static void SetNoteSpeed(float speed);  // clamped; stored
    static void SetOffset(std::string_view key,
                          float ms);  // "Audio Offset" or "Visual Offset", clamped; stored
    static float Offset(std::string_view key);
    static void SetColourSafeArrows(bool on);  // stored; the arrows change at the next song
    // Which lane action (0-3 the lanes, 4 pause) `key` is bound to; -1 when none.
    static int ActionOfKey(Engine::Key key);
    // Binds `key` to lane `action` (0-3) as its primary or secondary key, or to pause (4, `secondary`
    // ignored). Refused, with the reason, when another action holds the key, or for Escape (the back key)
    // and Unknown. Stored when taken.
    static std::optional<std::string> Rebind(int action, bool secondary, Engine::Key key);
    static void ResetKeybinds();  // D F J K and the arrows, Enter to pause

    // Screen data: set by the screen's layout.
    std::vector<Engine::Handle<Engine::GameObject>> allWindows;
    std::vector<Engine::Handle<Engine::Button>> allTabs;
    Engine::Color selectedTabColor = Engine::Color::Hex(0xFF3EA5),
                  unselectedTabColor = Engine::Color::Hex(0x3B2A6B);
    std::array<Engine::Handle<Engine::InputField>, 4> colorFields;
    Engine::Handle<Engine::Slider> instVolSlider, voicesVolSlider, missVolSlider, menuVolSlider,
        miscVolSlider;
    Engine::Handle<Engine::InputField> instVolField, voicesVolField, missVolField, menuVolField, miscVolField;
    Engine::Handle<Engine::Toggle> liteModeToggle, downscrollToggle, middleScrollToggle, debugModeToggle,
        ghostTappingToggle, desperateModeToggle, songDurationToggle;

    void Start() override;  // LoadMisc, LoadVolumeProperties, HookVolumeCallbacks, instance
    void OnDestroy() override;

    void LoadMisc();              // the stored switches, shown on the toggles without their events
    void SaveMisc();              // the switches to "MiscOptions", saved
    void LoadVolumeProperties();  // the stored volumes on the sliders and fields, and the static volumes
    void SaveVolume();            // the static volumes x 100 to "Volume", saved
    void HookVolumeCallbacks();   // sliders' changes and fields' ends of editing to the handlers below
    void HookToggles();           // each toggle sets its switch and stores it
    void DesperateModeToggle(bool value);
    void ChangeOptionsWindow(Engine::GameObject& window);
    void ChangeOptionsTab(Engine::Button& tab);
    // A lane colour typed in: accepted when it reads as #RRGGBB, with no effect on play.
    static bool OnArrowFieldUpdated(std::string_view text);

private:
    struct VolumePair {
        Engine::Slider* slider;
        Engine::InputField* field;
        float* volume;
    };
    std::array<VolumePair, 5> Pairs();
    static void ApplyMisc(const MiscOptions& misc);  // the switches from a record, desperate mode last
    void OnSlider(size_t pair, float value);
    void OnField(size_t pair, const std::string& text);

    static inline bool desperateMode_ = false;
};

}  // namespace Quavera::GamePlay
