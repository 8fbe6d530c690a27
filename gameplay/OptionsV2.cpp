/*
 * Moves the gameplay options between three places: the stored records, the static switches that
 * play reads, and the controls of the options screen. On the way in, the Read functions turn
 * stored text into a checked record, with defaults in place of a bad one, and the load functions
 * copy it to the switches, to Player's keys and to the controls. On the way back, a control's
 * handler changes its switch first and then saves the whole record from the switches. Controls are
 * filled through the WithoutNotify setters, so showing a value does not set off another save.
 * Volumes are 0 to 1 in the switches but percent in the store and on screen.
 */
#include "gameplay/OptionsV2.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "gameplay/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonConvert.h"
#include "profile/JsonFields.h"

using namespace Engine;

namespace Quavera::GamePlay {

QUAVERA_JSON_RECORD(MiscOptions, enableDownscroll, enableMiddlescroll, enableSongDuration, enableLiteMode,
                    enableDesperateMode, enableDebugMode, enableGhostTapping)
QUAVERA_JSON_RECORD(VolumeProperties, instVol, voicesVol, menuVol, missVol, miscVol)
QUAVERA_JSON_RECORD(SavedKeybinds, primary4K, secondary4K, pauseKeyCode)

namespace {

// Pause follows lanes 0 to 3, so an action number also indexes kActionNames.
constexpr int kPauseAction = 4;
constexpr const char* kActionNames[] = {"Left", "Down", "Up", "Right", "Pause"};

// Both ends pass, so 0 and 100 are valid; NaN and infinity are not.
bool VolumeInRange(float v) {
    return std::isfinite(v) && v >= 0 && v <= 100;
}

// The keys of a record, or nullopt when one is not a key's name or two actions share one.
std::optional<std::array<std::array<Key, 4>, 2>> KeysOf(const SavedKeybinds& k, Key& pause) {
    // ActionOfKey and Rebind index these lists by lane without looking at their size, so a stored
    // record must be held to four names each here.
    if (k.primary4K.size() != 4 || k.secondary4K.size() != 4) return std::nullopt;
    std::array<std::array<Key, 4>, 2> keys{};
    std::vector<Key> seen;
    for (size_t set = 0; set < 2; ++set)
        for (size_t d = 0; d < 4; ++d) {
            const Key key = KeyNamed((set == 0 ? k.primary4K : k.secondary4K)[d]);
            if (key == Key::Unknown || key == Key::Escape) return std::nullopt;
            keys[set][d] = key;
            seen.push_back(key);
        }
    // The caller's pause is written before the last checks, so it counts only when a value is
    // returned.
    pause = KeyNamed(k.pauseKeyCode);
    if (pause == Key::Unknown || pause == Key::Escape) return std::nullopt;
    seen.push_back(pause);
    // Sorting the nine keys puts equal ones side by side, where adjacent_find sees them. A record
    // with D both as a lane key and as pause is refused.
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return std::nullopt;
    return keys;
}

// All or nothing: when the record does not pass KeysOf, Player keeps the keys it had.
void ApplyKeybinds(const SavedKeybinds& k) {
    Key pause = Key::Enter;
    const auto keys = KeysOf(k, pause);
    if (!keys) return;
    Player::primaryKeyCodes = (*keys)[0];
    Player::secondaryKeyCodes = (*keys)[1];
    Player::pauseKey = pause;
}

}  // namespace

void OptionsV2::SetDesperateMode(bool on) {
    desperateMode_ = on;
    if (on) LiteMode = true;
}

MiscOptions OptionsV2::ReadMisc(std::string_view text) {
    // An empty text stands for a record that was not stored, so it gives the defaults without a
    // warning.
    if (text.empty()) return {};
    return JsonConvert::DeserializeObject<MiscOptions>(text, "stored record MiscOptions")
        .value_or(MiscOptions{});
}

VolumeProperties OptionsV2::ReadVolume(std::string_view text) {
    if (text.empty()) return {};
    const auto read = JsonConvert::DeserializeObject<VolumeProperties>(text, "stored record Volume");
    if (!read) return {};
    // One bad value gives up all five: with instVol 60 and missVol 130, the 60 is lost too and
    // instVol reads as 75. The range test comes before any value reaches a slider or a static
    // volume.
    for (float v : {read->instVol, read->voicesVol, read->menuVol, read->missVol, read->miscVol})
        if (!VolumeInRange(v)) {
            Log::Warn("stored record Volume has ", v, ", outside 0 to 100; the volumes are the defaults");
            return {};
        }
    return *read;
}

SavedKeybinds OptionsV2::ReadKeybinds(std::string_view text) {
    if (text.empty()) return {};
    const auto read = JsonConvert::DeserializeObject<SavedKeybinds>(text, "stored record Keybinds");
    if (!read) return {};
    // Only receives KeysOf's output; the record itself is what gets returned.
    Key pause = Key::Unknown;
    if (!KeysOf(*read, pause)) {
        Log::Warn("stored record Keybinds names an unknown key or one key twice; the keys are the defaults");
        return {};
    }
    return *read;
}

// Outer spaces are dropped, the characters are checked by hand, and only then is the number
// converted and clamped: " 12.5 " gives 12.5, "-3" gives 0 and "250" gives 100.
std::optional<float> OptionsV2::ParseVolume(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Thirty-two characters keep the number below 1e32, well inside a float, so a long row of
    // nines ends up clamped to 100 and not refused as an overflow.
    if (text.empty() || text.size() > 32) return std::nullopt;
    // Only digits, one point and a leading minus: from_chars would also take "1e2", "inf" and "nan".
    size_t at = text.front() == '-' ? 1 : 0;
    // A minus with nothing after it.
    if (at == text.size()) return std::nullopt;
    bool point = false, digit = false;
    for (size_t i = at; i < text.size(); ++i) {
        // A second point fails this test and the digit test, so "1.2.3" is refused.
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "." and "-.", which pass the loop without holding a number.
    if (!digit) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion must use up the whole text; a number followed by leftovers is not accepted.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return std::clamp(value, 0.0f, 100.0f);
}

// Rounds to tenths and drops the decimal when it is zero: 12.34 becomes "12.3", and 50.04 becomes
// 50 and prints as "50". This also hides the tiny error a volume picks up from being divided by
// 100 and multiplied again.
std::string OptionsV2::VolumeText(float percent) {
    char out[32];
    const float tenths = std::round(percent * 10.0f) / 10.0f;
    const auto [end, ec] = std::to_chars(out, out + sizeof out, tenths, std::chars_format::fixed,
                                         tenths == std::floor(tenths) ? 0 : 1);
    // to_chars writes no terminating zero, so the string is cut at the end it reports.
    return ec == std::errc() ? std::string(out, end) : std::string("0");
}

// Desperate mode must come after LiteMode, because switching it on forces LiteMode on. A record
// with lite off and desperate on therefore ends with both on; in the other order the lite value
// would undo that.
void OptionsV2::ApplyMisc(const MiscOptions& misc) {
    Downscroll = misc.enableDownscroll;
    Middlescroll = misc.enableMiddlescroll;
    SongDuration = misc.enableSongDuration;
    LiteMode = misc.enableLiteMode;
    DebugMode = misc.enableDebugMode;
    GhostTapping = misc.enableGhostTapping;
    desperateMode_ = false;
    SetDesperateMode(misc.enableDesperateMode);
}

void OptionsV2::LoadStored() {
    ApplyMisc(ReadMisc(CustomPlayerPrefs::GetString(kMiscKey, "")));
    const VolumeProperties volume = ReadVolume(CustomPlayerPrefs::GetString(kVolumeKey, ""));
    instVolume = volume.instVol / 100;
    voicesVolume = volume.voicesVol / 100;
    menuVolume = volume.menuVol / 100;
    missVolume = volume.missVol / 100;
    miscVolume = volume.miscVol / 100;
    keybinds = ReadKeybinds(CustomPlayerPrefs::GetString(kKeybindsKey, ""));
    ApplyKeybinds(keybinds);
    const float speed = CustomPlayerPrefs::GetFloat(kNoteSpeedKey, 1);
    // A stored speed out of range is replaced by 1, not pulled to the nearest limit as
    // SetNoteSpeed does: a stored 5 plays at 1, while setting 5 gives 3.
    if (!std::isfinite(speed) || speed < kMinNoteSpeed || speed > kMaxNoteSpeed) {
        if (CustomPlayerPrefs::HasKey(kNoteSpeedKey))
            Log::Warn("stored note speed ", speed, " is outside 0.5 to 3; playing at 1");
        NoteSpeed = 1;
    } else {
        NoteSpeed = speed;
    }
    // Only a stored 1 counts as on; any other number reads as off.
    ColourSafeArrows = CustomPlayerPrefs::GetInt(kColourSafeKey, 0) == 1;
}

// Player holds its own copy of the keys, so a change to keybinds has to pass through here to reach
// play as well as the store.
void OptionsV2::SaveKeybinds() {
    CustomPlayerPrefs::SetObjectValue(kKeybindsKey, keybinds, true);
    ApplyKeybinds(keybinds);
}

// Speeds move in tenths: 1.26 becomes 1.3, and 0.32 becomes 0.3 and is then raised to 0.5. NaN has
// to be turned away first, since clamp would let it through to the store.
void OptionsV2::SetNoteSpeed(float speed) {
    if (!std::isfinite(speed)) return;
    NoteSpeed = std::clamp(std::round(speed * 10.0f) / 10.0f, kMinNoteSpeed, kMaxNoteSpeed);
    CustomPlayerPrefs::SetFloat(kNoteSpeedKey, NoteSpeed, true);
}

// Offsets are kept as whole milliseconds within 300 either way, so 412.6 is stored as 300.
void OptionsV2::SetOffset(std::string_view key, float ms) {
    if (!std::isfinite(ms)) return;
    CustomPlayerPrefs::SetFloat(key, std::clamp(std::round(ms), -kMaxOffsetMs, kMaxOffsetMs), true);
    // Player reads its own visualOffset, so a new value is handed over at once.
    if (key == kVisualOffsetKey) Player::visualOffset = Offset(key);
}

// Reads the store on each call and clamps again, because the stored number need not have come from
// SetOffset.
float OptionsV2::Offset(std::string_view key) {
    const float ms = CustomPlayerPrefs::GetFloat(key, 0);
    return std::isfinite(ms) ? std::clamp(ms, -kMaxOffsetMs, kMaxOffsetMs) : 0.0f;
}

void OptionsV2::SetColourSafeArrows(bool on) {
    ColourSafeArrows = on;
    CustomPlayerPrefs::SetInt(kColourSafeKey, on ? 1 : 0, true);
}

int OptionsV2::ActionOfKey(Key key) {
    // KeyNamed gives Unknown for a name it cannot read, so without this test an Unknown key could
    // match such a slot.
    if (key == Key::Unknown) return -1;
    for (size_t d = 0; d < 4; ++d)
        if (KeyNamed(keybinds.primary4K[d]) == key || KeyNamed(keybinds.secondary4K[d]) == key)
            return static_cast<int>(d);
    return KeyNamed(keybinds.pauseKeyCode) == key ? kPauseAction : -1;
}

// An empty result means the key is bound; a string is the reason for refusing it. Nothing is
// changed or stored on a refusal.
std::optional<std::string> OptionsV2::Rebind(int action, bool secondary, Key key) {
    if (action < 0 || action > kPauseAction) return std::string("no such action");
    if (key == Key::Unknown) return std::string("that key cannot be bound");
    if (key == Key::Escape) return std::string("Escape is the back key");
    // A reference into the static record, so the assignment below changes keybinds in place.
    std::string& slot =
        action == kPauseAction
            ? keybinds.pauseKeyCode
            : (secondary ? keybinds.secondary4K : keybinds.primary4K)[static_cast<size_t>(action)];
    // Has to come before the search for a holder, which would find this very slot and refuse a
    // harmless repeat.
    if (KeyNamed(slot) == key) return std::nullopt;
    // The holder may be the same lane's other slot: with Left as lane 0's primary key, Left is
    // refused as its secondary too. This keeps all nine keys different, as KeysOf demands when the
    // record is read back.
    const int holder = ActionOfKey(key);
    if (holder >= 0) return std::string(KeyName(key)) + " is already " + kActionNames[holder];
    slot = std::string(KeyName(key));
    SaveKeybinds();
    return std::nullopt;
}

void OptionsV2::ResetKeybinds() {
    keybinds = SavedKeybinds{};
    SaveKeybinds();
}

// The screen.

void OptionsV2::Start() {
    // The controls get their stored values before the listeners are attached, and the static
    // values are loaded before a handler can save them.
    LoadMisc();
    LoadVolumeProperties();
    HookVolumeCallbacks();
    HookToggles();
    instance = this;
}

void OptionsV2::OnDestroy() {
    // Another screen may have put itself here since; only the screen still registered clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

void OptionsV2::LoadMisc() {
    ApplyMisc(ReadMisc(CustomPlayerPrefs::GetString(kMiscKey, "")));
    // Built after ApplyMisc, so the toggles show the switches as they ended up, with lite on
    // whenever desperate mode is, and not the raw record.
    const std::pair<Toggle*, bool> shown[] = {
        {downscrollToggle.get(), Downscroll},        {middleScrollToggle.get(), Middlescroll},
        {songDurationToggle.get(), SongDuration},    {liteModeToggle.get(), LiteMode},
        {debugModeToggle.get(), DebugMode},          {ghostTappingToggle.get(), GhostTapping},
        {desperateModeToggle.get(), DesperateMode()}};
    for (const auto& [toggle, on] : shown)
        if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// The record is rebuilt from all the switches, so each must hold its current value whenever one
// toggle is saved.
void OptionsV2::SaveMisc() {
    MiscOptions misc;
    misc.enableDownscroll = Downscroll;
    misc.enableMiddlescroll = Middlescroll;
    misc.enableSongDuration = SongDuration;
    misc.enableLiteMode = LiteMode;
    misc.enableDesperateMode = DesperateMode();
    misc.enableDebugMode = DebugMode;
    misc.enableGhostTapping = GhostTapping;
    CustomPlayerPrefs::SetObjectValue(kMiscKey, misc, true);
}

// Looks the handles up afresh on each call, so a slider or field can be null and callers test for
// it; the volume pointer is always set.
std::array<OptionsV2::VolumePair, 5> OptionsV2::Pairs() {
    return {{{instVolSlider.get(), instVolField.get(), &instVolume},
             {voicesVolSlider.get(), voicesVolField.get(), &voicesVolume},
             {missVolSlider.get(), missVolField.get(), &missVolume},
             {menuVolSlider.get(), menuVolField.get(), &menuVolume},
             {miscVolSlider.get(), miscVolField.get(), &miscVolume}}};
}

void OptionsV2::LoadVolumeProperties() {
    const VolumeProperties v = ReadVolume(CustomPlayerPrefs::GetString(kVolumeKey, ""));
    // Must follow the order of Pairs, where miss comes before menu, unlike in VolumeProperties.
    // Swapped, the default 30 for misses would land on the menu volume.
    const float values[] = {v.instVol, v.voicesVol, v.missVol, v.menuVol, v.miscVol};
    const auto pairs = Pairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].slider) pairs[i].slider->SetValueWithoutNotify(values[i]);
        if (pairs[i].field) pairs[i].field->SetTextWithoutNotify(VolumeText(values[i]));
        *pairs[i].volume = values[i] / 100;
    }
}

void OptionsV2::SaveVolume() {
    VolumeProperties v;
    v.instVol = instVolume * 100;
    v.voicesVol = voicesVolume * 100;
    v.missVol = missVolume * 100;
    v.menuVol = menuVolume * 100;
    v.miscVol = miscVolume * 100;
    CustomPlayerPrefs::SetObjectValue(kVolumeKey, v, true);
}

// The listeners keep the pair's index, not its pointers, so each event looks up the controls as
// they are then.
void OptionsV2::HookVolumeCallbacks() {
    const auto pairs = Pairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].slider)
            pairs[i].slider->onValueChanged.AddListener(*this,
                                                        [this, i](float value) { OnSlider(i, value); });
        if (pairs[i].field)
            pairs[i].field->onEndEdit.AddListener(*this,
                                                  [this, i](const std::string& text) { OnField(i, text); });
    }
}

// The slider runs in percent: at 40 the field shows "40" and the static volume becomes 0.4.
void OptionsV2::OnSlider(size_t pair, float value) {
    const VolumePair p = Pairs()[pair];
    if (p.field) p.field->SetTextWithoutNotify(VolumeText(value));
    *p.volume = value / 100;
    SaveVolume();
}

// Typing "150" gives 100: the static volume becomes 1, and both slider and field are set to the
// clamped value, so the field does not keep what was typed.
void OptionsV2::OnField(size_t pair, const std::string& text) {
    const VolumePair p = Pairs()[pair];
    const std::optional<float> x = ParseVolume(text);
    if (!x) {
        // Not a number: the field shows the slider's value again.
        if (p.field)
            p.field->SetTextWithoutNotify(VolumeText(p.slider ? p.slider->value() : *p.volume * 100));
        // Leaves before the save, so a bad entry changes neither the volume nor the store.
        return;
    }
    *p.volume = *x / 100;
    if (p.slider) p.slider->SetValueWithoutNotify(*x);
    if (p.field) p.field->SetTextWithoutNotify(VolumeText(*x));
    SaveVolume();
}

void OptionsV2::HookToggles() {
    // For switches that stand alone. Lite and desperate mode affect each other and get their own
    // listeners below. The flags are static members, so the captured pointers stay valid.
    const auto hook = [this](Toggle* toggle, bool* flag) {
        if (!toggle) return;
        toggle->onValueChanged.AddListener(*this, [this, flag](bool on) {
            *flag = on;
            SaveMisc();
        });
    };
    hook(downscrollToggle.get(), &Downscroll);
    hook(middleScrollToggle.get(), &Middlescroll);
    hook(songDurationToggle.get(), &SongDuration);
    hook(debugModeToggle.get(), &DebugMode);
    hook(ghostTappingToggle.get(), &GhostTapping);
    if (Toggle* lite = liteModeToggle.get())
        lite->onValueChanged.AddListener(*this, [this](bool on) {
            // Desperate mode is played lite; turning lite off ends it too.
            LiteMode = on;
            // The desperate toggle is changed without its event, which would run
            // DesperateModeToggle and save a second time.
            if (!on && DesperateMode()) {
                desperateMode_ = false;
                if (Toggle* desperate = desperateModeToggle.get()) desperate->SetIsOnWithoutNotify(false);
            }
            SaveMisc();
        });
    if (Toggle* desperate = desperateModeToggle.get())
        desperate->onValueChanged.AddListener(*this, [this](bool on) { DesperateModeToggle(on); });
}

void OptionsV2::DesperateModeToggle(bool value) {
    SetDesperateMode(value);
    // SetDesperateMode has already forced the LiteMode switch on; this brings its toggle into
    // line. Switching desperate mode off leaves lite as it is. The save comes last so that the
    // record holds both.
    if (value)
        if (Toggle* lite = liteModeToggle.get()) lite->SetIsOnWithoutNotify(true);
    SaveMisc();
}

void OptionsV2::ChangeOptionsWindow(GameObject& window) {
    // All windows go off before the chosen one goes on; the other order would hide it again if it
    // is in the list.
    for (const Handle<GameObject>& h : allWindows)
        if (GameObject* w = h.get()) w->SetActive(false);
    window.SetActive(true);
}

void OptionsV2::ChangeOptionsTab(Button& tab) {
    // The same order as for the windows: the chosen tab is painted last, over the unselected
    // colour it may just have been given.
    for (const Handle<Button>& h : allTabs)
        if (Button* b = h.get())
            if (Image* face = b->gameObject().GetComponent<Image>()) face->color = unselectedTabColor;
    if (Image* face = tab.gameObject().GetComponent<Image>()) face->color = selectedTabColor;
}

bool OptionsV2::OnArrowFieldUpdated(std::string_view text) {
    std::string hex = "#";
    for (char c : text)
        if (c != '#') hex += c;
    // One # and six digits. Every # typed is dropped first, so "FF3EA5" and "#FF3EA5" both pass,
    // while "#FFF" comes to four characters and fails.
    if (hex.size() != 7) return false;
    return std::all_of(hex.begin() + 1, hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

}  // namespace Quavera::GamePlay
