#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/World.h"

// The window's frame work (everything but the wait for the next frame), split by phase and by scene, for
// the log: a machine that cannot keep up shows here first, and the phase says why. While a song plays,
// every frame over the budget is logged with its phases, and the end of each song logs one line:
// "song frames: N, over budget: K, worst: W ms", counting the frames from the song's first second (its
// countdown and first notes load nothing new, so what is over there is the machine, not the song).
class FrameReport : public Engine::FramePhaseObserver {
public:
    static constexpr int kPhases = 5;  // Engine::FramePhase's values
    static constexpr double kSongSkipMs = 1000;

    // Where the song stands at a frame's end. Only a playing song past its first second counts its frames;
    // the song's line is logged when `live` goes false (the result, a loss, leaving) after it counted some.
    struct SongState {
        bool live = false;     // a session that has not ended yet (paused counts as live)
        bool playing = false;  // started, not paused, not dead
        double ms = 0;         // the song clock
    };
    // What the frame did besides its usual work, for the over-budget lines.
    struct FrameNotes {
        long long imagesLoaded = 0;  // rasterised and uploaded this frame
    };
    struct SongSummary {
        long long frames = 0, over = 0;
        double worst = 0;  // seconds
    };
    struct Totals {
        long long frames = 0, over = 0;
        double total = 0, worst = 0;                // seconds of work
        std::array<double, kPhases> phases{};       // seconds per phase, summed
        std::array<double, kPhases> worstPhases{};  // the worst frame's
    };

    static SongState SongNow();  // the live session's, if any

    // `now` is the loop's clock in seconds; `budget` the frame target. `onPhase`, when given, runs at each
    // phase boundary after its time is taken (the window pumps its events there).
    FrameReport(std::function<double()> now, double budget, std::function<void()> onPhase = {});

    void BeginFrame();  // the frame starts with its events
    void Enter(Engine::FramePhase phase) override;
    // The frame's work is over; `scene` is the active scene's name.
    void EndFrame(std::string_view scene, const SongState& song, const FrameNotes& notes);
    void Report() const;  // the log at quit: all frames, then each scene

    const std::map<std::string, Totals, std::less<>>& scenes() const { return scenes_; }
    const std::optional<SongSummary>& lastSong() const { return lastSong_; }
    double budget() const { return budget_; }

private:
    void Add(Totals& totals, double work) const;

    std::function<double()> now_;
    double budget_;
    std::function<void()> onPhase_;
    double phaseStart_ = 0, frameStart_ = 0;
    int phase_ = 0;
    std::array<double, kPhases> frame_{};
    Totals all_;
    std::map<std::string, Totals, std::less<>> scenes_;
    std::optional<SongSummary> song_, lastSong_;
};
