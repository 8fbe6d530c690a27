#pragma once
#include <array>
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "gameplay/SessionListener.h"
#include "gameplay/SongRequest.h"

namespace Engine {
class AudioDevice;
class Input;
class World;
}  // namespace Engine

// One song played from the command line (--song or --chart) through the real gameplay scene, with the
// developer auto-play or recorded presses, ending in one JSON line on stdout:
//   {"result": "win"|"lose"|"error", "score", "max_combo", "accuracy" (percent), "grade", "sick", "good",
//    "bad", "shit", "miss" (head notes and empty taps), "notes_player", "notes_opponent" (head notes and
//    hold pieces of each side), "song_seconds" (the song clock at the end), "wall_seconds", and "error"
//    (the message) for an error; a duet play (--mode duet) adds "stars" (0..3), "catches" (player notes
//    caught) and "coins_caught" (of the shower's 40); a --replay run adds "first_mismatch": null when every
//    judgement matched the recording's, else {"index", "recorded", "replayed"}, each side a judgement
//    {"strum_ms", "lane", "rating", "press_ms", "hold_piece"} or null}
// The exit status is 0 after a win or a loss and 1 after an error; a --judgements file that cannot be
// written is an error.
class SongRun : public Quavera::GamePlay::SessionListener {
public:
    // Reads the files the options name and writes the selection into the profile; the world gets this run
    // as its SessionListener and SongRequest services. A song that cannot be found or files that cannot be
    // read end the run at once (finished() is true, Finish reports the error).
    SongRun(const Options& options, Engine::World& world, Engine::AudioDevice& device);
    ~SongRun() override;

    // Before Input::BeginFrame: the recorded presses due by `frameEnd` (seconds on the input's clock, the
    // end of the coming frame), stamped with their own times on the song clock's mapping.
    void FeedInput(Engine::Input& input, double frameEnd);
    bool finished() const { return result_.has_value(); }
    const std::string& scene() const { return scene_; }  // the scene that plays the song
    // Writes the judgements file, then prints the JSON line; returns the exit status. A judgements file that
    // cannot be written makes the run an error.
    int Finish();

    void OnJudgement(const Quavera::GamePlay::NoteJudgement& judgement) override;
    void OnSessionEnd(const Quavera::GamePlay::SessionResult& result) override;

    // A taps file: a JSON array of [time_ms, lane 0..3, "down" | "up"]; nullopt with `error` otherwise.
    struct Tap {
        double ms = 0;
        int lane = 0;
        bool down = true;
    };
    static std::optional<std::vector<Tap>> ParseTaps(const std::string& text, std::string& error);

private:
    bool SetUpReplay(Options& options);  // false: the run has failed
    void SetUpCatalogueSong(const Options& options);
    void SetUpChartFile(const Options& options, Engine::AudioDevice& device);
    void SetUpDuetSong(const std::string& name, int id);
    void Fail(const std::string& error);
    bool WriteJudgements() const;  // false when the file cannot be written
    nlohmann::ordered_json MismatchJson() const;

    Engine::World& world_;
    Quavera::GamePlay::SongRequest request_;
    std::optional<Quavera::GamePlay::SessionResult> result_;
    std::vector<Tap> taps_;
    size_t nextTap_ = 0;
    std::vector<Quavera::GamePlay::NoteJudgement> judgements_;
    std::string judgementsPath_;
    std::chrono::steady_clock::time_point started_;
    std::string scene_ = "SceneGameplay";
    bool replaying_ = false;                                  // a --replay run
    std::vector<Quavera::GamePlay::NoteJudgement> expected_;  // the replay's recorded judgements
    std::array<int, 4> replayHeld_{};                         // keys the replay holds down per lane
    std::optional<bool> restoreAutoPlay_;  // the profile's own AutoPlay, put back at the end of a window run
};
