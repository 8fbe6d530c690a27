#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/SceneDuet.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SessionListener.h"
#include "gameplay/Song.h"
#include "gameplay/SongDuet.h"
#include "gameplay/SongHud.h"
#include "gameplay/SongStage.h"
#include "gameplay/SongRequest.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Text.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/UIGameplayManager.h"

namespace SessionTest {

using Quavera::GamePlay::NoteJudgement;
using Quavera::GamePlay::Rating;
using Quavera::GamePlay::SessionResult;

// A note of a test chart: strum ms, lane code (0-7), sustain ms.
struct N {
    double ms;
    int code;
    double sustain = 0;
};

// The text of a chart with one section per entry (its MustHitSection and notes).
struct Section {
    bool mustHit = true;
    std::vector<N> notes;
};
inline std::string ChartJson(const std::vector<Section>& sections, int bpm = 150, double speed = 2.5) {
    std::ostringstream out;
    out << R"({"song":{"song":"test","bpm":)" << bpm << R"(,"speed":)" << speed << R"(,"notes":[)";
    for (size_t i = 0; i < sections.size(); ++i) {
        out << (i ? "," : "") << R"({"mustHitSection":)" << (sections[i].mustHit ? "true" : "false")
            << R"(,"lengthInSteps":16,"sectionNotes":[)";
        for (size_t j = 0; j < sections[i].notes.size(); ++j) {
            const N& n = sections[i].notes[j];
            out << (j ? "," : "") << "[" << n.ms << "," << n.code << "," << n.sustain << "]";
        }
        out << "]}";
    }
    out << "]}}";
    return out.str();
}

// Records what a session reports.
struct Recorder : Quavera::GamePlay::SessionListener {
    std::vector<NoteJudgement> judgements;
    std::optional<SessionResult> result;
    int ends = 0;  // every report of an end, which a session makes once
    void OnJudgement(const NoteJudgement& j) override { judgements.push_back(j); }
    void OnSessionEnd(const SessionResult& r) override {
        result = r;
        ++ends;
    }
};

// The overlay the result panels will be, reduced to what the session calls.
struct FakeOverlay : Quavera::GamePlay::GameplayOverlay {
    int wins = 0, loses = 0, nextSongs = 0, backHome = 0, revives = 0, coins = 0;
    bool pauseOn = false, pausePanelOpen = false;
    void ShowWin() override { ++wins; }
    void ShowLose() override { ++loses; }
    void ShowNextSong() override { ++nextSongs; }
    void OnClickBackHome() override { ++backHome; }
    float GetAspectCamera() const override { return 1080.0f / 1920.0f; }
    void SetPauseInteractable(bool on) override { pauseOn = on; }
    void SetHackWinInteractable(bool) override {}
    bool IsPausePanelOpen() const override { return pausePanelOpen; }
    void ShowRevive() override { ++revives; }
    void AddCoin(int n) override { coins += n; }
};

// The real gameplay scene on the virtual clock, playing a chart text with a silent track, as a headless
// --chart run does. Built by the first Step; the countdown then runs 2.4 s before play begins.
class SessionWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    struct Setup {
        std::string chart;
        double musicSeconds = 10;
        bool music = true;
        bool autoPlay = false;
        bool overlay = true;
        float timeDelayNote = 0, timeDelayMusic = 0;
        bool hideUI = false, noDie = false;
        NameMode mode = NameMode::FreeMode;
        std::string nameSong = "test";
        TypePlay difficulty = TypePlay::Easy;
        // Another sound device (a simulated one): its music clip, its host clock, and what moves it on to
        // the end of each frame (seconds since the start).
        Engine::AudioDevice* device = nullptr;
        Engine::AudioClipRef musicClip = {};
        std::function<double()> hostNow = {};
        std::function<void(double)> advance = {};
        Engine::RenderDevice* render = nullptr;  // drawn for real, as a headless run draws a screenshot
        bool duet = false;  // the duet scene (SceneDuet) in place of the gameplay scene
        Engine::KeyValueStore* profile = nullptr;  // another profile than the world's memory store
        // Done to the session when its scene is built, before it starts (e.g. to give it thinning rules).
        std::function<void(Quavera::GamePlay::Song&)> prepare = {};
    };

    explicit SessionWorld(const Setup& setup) : services(world, Wiring(setup)) {
        Engine::Log::SetQuiet(true);
        VariableSystem::SetAutoPlay(setup.autoPlay);
        VariableSystem::SetHideUI(setup.hideUI);
        VariableSystem::SetNoDie(setup.noDie);
        VariableSystem::SetTypeMode(setup.mode);
        VariableSystem::SetTypePlay(setup.difficulty);
        VariableSystem::SetNameSong(setup.nameSong);
        advance_ = setup.advance;
        request.fromFiles = true;
        request.heartSpent = true;
        request.chart = std::make_shared<Quavera::TextAsset>(Quavera::TextAsset{"test.json", setup.chart});
        if (setup.music) request.music = setup.musicClip ? setup.musicClip : device.CreateClip("music", setup.musicSeconds);
        world.SetService<Quavera::GamePlay::SongRequest>(&request);
        world.SetService<Quavera::GamePlay::SessionListener>(&recorder);
        if (setup.overlay) world.SetService<Quavera::GamePlay::GameplayOverlay>(&overlay);
        world.RegisterScene("SceneGameplay", 2, [prepare = setup.prepare](Engine::World& w) {
            Quavera::GamePlay::BuildSceneGameplay(
                w, [prepare](Engine::World& scene, Quavera::GamePlay::Song& song) {
                    Quavera::UI::BuildGameplayOverlay(scene, song);
                    if (prepare) prepare(song);
                });
        });
        world.RegisterScene("SceneDuet", 3, [](Engine::World& w) {
            Quavera::GamePlay::BuildSceneDuet(w, [](Engine::World& scene, Quavera::GamePlay::SongDuet& song) {
                Quavera::UI::BuildDuetOverlay(scene, song);
            });
        });
        world.LoadScene(setup.duet ? "SceneDuet" : "SceneGameplay");
        world.Step(kFrame);  // builds the scene
        song().timeDelayNote = setup.timeDelayNote;
        song().timeDelayMusic = setup.timeDelayMusic;
    }
    ~SessionWorld() {
        world.Shutdown();
        Engine::Log::SetQuiet(false);
    }

    Quavera::GamePlay::Song& song() { return *Quavera::GamePlay::Song::instance; }
    Quavera::GamePlay::SongStage& stage() { return *song().stage; }
    Quavera::GamePlay::SongHud& hud() { return *song().hud; }
    Quavera::GamePlay::Player& player() { return *Quavera::GamePlay::Player::instance; }
    double ms() { return song().stopwatchMillisec(); }

    // One frame; the presses due by its end go in first, stamped with their own song times.
    void Step(double seconds = kFrame) {
        Feed(Engine::Time::unscaledTime + seconds);
        if (advance_) advance_(Engine::Time::unscaledTime + seconds);
        input.BeginFrame();
        world.Step(seconds);
    }
    // Until the first frame of play has run.
    void StepUntilPlay() {
        for (int i = 0; i < 100000 && !song().songSetupDone; ++i) Step();
        Step();
    }
    // Frames until the song clock has reached `songMs` (or the session ended).
    void StepUntilMs(double songMs, double seconds = kFrame) {
        for (int i = 0; i < 100000 && (ms() < songMs || !song().songSetupDone) && !recorder.result; ++i) Step(seconds);
    }
    void StepSeconds(double s) {
        for (double t = 0; t < s; t += kFrame) Step();
    }
    // A press (or release) of a lane at song time `songMs`, fed between the frames around it.
    void Press(int lane, double songMs, bool down = true) { taps.push_back({songMs, lane, down}); }
    void Tap(int lane, double songMs, double holdMs = 30) {
        Press(lane, songMs, true);
        Press(lane, songMs + holdMs, false);
    }

    int LiveNotes(bool player) {
        int n = 0;
        for (const auto& lane : player ? song().player1NotesObjects : song().player2NotesObjects)
            for (const auto* note : lane) n += note->isReleased ? 0 : 1;
        return n;
    }

    Engine::MemoryStore store;
    Engine::VirtualAudioDevice device;
    Quavera::GamePlay::SongRequest request;
    Recorder recorder;
    FakeOverlay overlay;
    Engine::World world;
    GameServices services;
    Engine::Input& input = services.input();
    Engine::TweenSystem& tweens = services.tweens();

private:
    // The game's wiring on this world's profile and sound device: a simulated device is moved on by its
    // owner, and its readings are stamped on the host clock it gives.
    GameServices::Setup Wiring(const Setup& setup) {
        GameServices::Setup wiring;
        wiring.render = setup.render;
        wiring.textureRoot = Engine::Resources::Root().string();
        wiring.profile = setup.profile ? setup.profile : &store;
        wiring.audio = setup.device ? setup.device : &device;
        wiring.advanceAudio = !setup.device;
        if (setup.hostNow)
            wiring.stamps =
                Quavera::GamePlay::InputStampClock{[] { return Engine::Time::unscaledTime; }, setup.hostNow};
        return wiring;
    }

    struct Key {
        double ms;
        int lane;
        bool down;
    };
    void Feed(double frameEnd) {
        Engine::SongClock* clock = Quavera::GamePlay::Song::instance ? song().clock() : nullptr;
        if (!clock || !clock->following()) return;
        for (size_t i = 0; i < taps.size();) {
            const double stamp = clock->StampAt(taps[i].ms);
            if (stamp > frameEnd) {
                ++i;
                continue;
            }
            input.PushKey({Quavera::GamePlay::Player::primaryKeyCodes[static_cast<size_t>(taps[i].lane)],
                           taps[i].down, false, stamp});
            taps.erase(taps.begin() + static_cast<long>(i));
        }
    }
    std::vector<Key> taps;
    std::function<void(double)> advance_;
};

}  // namespace SessionTest
