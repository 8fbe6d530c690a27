/*
 * Times every frame by phase and adds it to totals for the run, for its scene and for the song in
 * progress. BeginFrame starts the clock, each Enter charges the time since phaseStart_ to the
 * phase being left, and EndFrame charges the last one and files the frame. A song's summary is
 * logged when the song stops being live, the other totals when Report is called.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/Song.h"
#include "platform/engine/Log.h"

using Engine::FramePhase;
using Engine::Log;

namespace {

// Indexed by FramePhase's numeric value, so the order here must follow that enum.
constexpr std::array<const char*, FrameReport::kPhases> kPhaseNames{"events", "update", "scene", "draw",
                                                                    "present"};

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Ms(double seconds) {
    return Fixed(seconds * 1000);
}

// `divisor` turns sums into means: 0.5 s over 100 frames prints as 5.00.
std::string Phases(const std::array<double, FrameReport::kPhases>& phases, double divisor = 1) {
    std::string out;
    for (int i = 0; i < FrameReport::kPhases; ++i) {
        if (i) out += ", ";
        out += kPhaseNames[i];
        out += ' ';
        out += Ms(phases[i] / divisor);
    }
    return out;
}

}  // namespace

FrameReport::SongState FrameReport::SongNow() {
    const Quavera::GamePlay::Song* song = Quavera::GamePlay::Song::instance;
    if (!song) return {};
    return {song->songStarted && !song->resultLatched() && !song->isDead, Quavera::GamePlay::Song::Playing(),
            song->stopwatchMillisec()};
}

FrameReport::FrameReport(std::function<double()> now, double budget, std::function<void()> onPhase)
    : now_(std::move(now)), budget_(budget), onPhase_(std::move(onPhase)) {}

void FrameReport::BeginFrame() {
    frame_ = {};
    phase_ = static_cast<int>(FramePhase::Events);
    frameStart_ = phaseStart_ = now_();
}

void FrameReport::Enter(FramePhase phase) {
    const double t = now_();
    frame_[phase_] += t - phaseStart_;
    phase_ = static_cast<int>(phase);
    phaseStart_ = t;
    if (onPhase_) {
        onPhase_();
        // The pump's own time belongs to the events.
        const double after = now_();
        frame_[static_cast<int>(FramePhase::Events)] += after - t;
        // Restarting from `after` keeps the hook's time out of the new phase. From `t`, a 2 ms
        // hook would count under both events and the new phase, and the phases would add up to
        // more than the frame's work.
        phaseStart_ = after;
    }
}

void FrameReport::Add(Totals& totals, double work) const {
    ++totals.frames;
    totals.total += work;
    for (int i = 0; i < kPhases; ++i) totals.phases[i] += frame_[i];
    if (work > budget_) ++totals.over;
    // The whole breakdown is copied with the worst time, so worstPhases describes one real frame,
    // not the maximum of each phase.
    if (work > totals.worst) {
        totals.worst = work;
        totals.worstPhases = frame_;
    }
}

void FrameReport::EndFrame(std::string_view scene, const SongState& song, const FrameNotes& notes) {
    const double t = now_();
    frame_[phase_] += t - phaseStart_;
    const double work = t - frameStart_;
    Add(all_, work);
    auto it = scenes_.find(scene);
    // The string key is built only for a scene's first frame; later frames find it by the view.
    if (it == scenes_.end()) it = scenes_.emplace(std::string(scene), Totals{}).first;
    Add(it->second, work);

    // A paused song is live but not playing: its frames are left out, yet the summary stays open
    // and goes on after the pause.
    if (song.live && song.playing && song.ms >= kSongSkipMs) {
        if (!song_) song_ = SongSummary{};
        ++song_->frames;
        song_->worst = std::max(song_->worst, work);
        if (work > budget_) {
            ++song_->over;
            Log::Info("frame over budget in the song at ", Fixed(song.ms / 1000), " s: ", Ms(work), " ms (",
                      Phases(frame_), "); images loaded: ", notes.imagesLoaded);
        }
    }
    // Resetting song_ makes this log once per song; one that ended before any frame counted logs
    // nothing.
    if (!song.live && song_) {
        Log::Info("song frames: ", song_->frames, ", over budget: ", song_->over,
                  ", worst: ", Ms(song_->worst), " ms");
        lastSong_ = song_;
        song_.reset();
    }
}

void FrameReport::Report() const {
    // Guards the mean below against division by zero. Scene entries need no such check, as
    // EndFrame adds a frame to each one it creates.
    if (all_.frames == 0) return;
    Log::Info("frames: ", all_.frames, ", work ", Ms(all_.total / all_.frames),
              " ms a frame on average, worst ", Ms(all_.worst), " ms; ", all_.over, " over the ", Ms(budget_),
              " ms budget");
    for (const auto& [name, t] : scenes_)
        Log::Info("frames in ", name.empty() ? "(no scene)" : name, ": ", t.frames, ", ", t.over,
                  " over budget; mean ", Ms(t.total / t.frames), " ms (", Phases(t.phases, t.frames),
                  "); worst ", Ms(t.worst), " ms (", Phases(t.worstPhases), ")");
}
