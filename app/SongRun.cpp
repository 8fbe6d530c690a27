#include "app/SongRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "content/AsciiLower.h"
#include "content/ChartReader.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "content/KubSong.h"
#include "content/LogText.h"
#include "currency/StoreHeart.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Player.h"
#include "gameplay/Replay.h"
#include "gameplay/Song.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavHeader.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "profile/JsonConvert.h"
#include "profile/VariableSystem.h"

using namespace Engine;
using namespace Quavera;
using Quavera::GamePlay::NoteJudgement;
using Quavera::GamePlay::SessionResult;

namespace {

constexpr double kSilenceAfterLastNote = 2.0;        // seconds of silent track after the chart's last note
// A chart without music plays at most this long: above our longest song (168 s), and short enough that a
// headless run of it ends in well under a second, whatever its last note or hold says (1e29 ms once made
// a track that never ended).
constexpr double kMaxSilenceSeconds = 180.0;
constexpr std::uintmax_t kMaxTapsBytes = 16u << 20;  // a recorded play of the longest song is ~100 KiB
constexpr int kMaxTapsDepth = 4;                     // [[t, lane, "down"], ...] nests two levels

// A silent mono WAV of `seconds` (at most kMaxSilenceSeconds) at 8 kHz, for a sound device that plays only
// files.
bool WriteSilence(const std::filesystem::path& file, double seconds) {
    constexpr std::uint32_t rate = 8000;
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSilenceSeconds) return false;
    const auto frames = static_cast<std::uint64_t>(std::ceil(seconds * rate));
    const std::uint64_t bytes = frames * 2;
    if (bytes > UINT32_MAX - 36) return false;
    std::ofstream out(file, std::ios::binary);
    Engine::WriteWavHeader(out, rate, 1, static_cast<std::uint32_t>(bytes));
    const std::vector<char> zeros(static_cast<std::size_t>(bytes), 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    return out.good();
}

// Rounded to 1 / scale, by division so that 0.013 prints as 0.013.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

}  // namespace

SongRun::SongRun(const Options& given, World& world, AudioDevice& device)
    : world_(world), judgementsPath_(given.judgements), started_(std::chrono::steady_clock::now()) {
    request_.heartSpent = false;
    world.SetService<GamePlay::SongRequest>(&request_);
    world.SetService<GamePlay::SessionListener>(this);
    Options options = given;
    if (!given.replay.empty() && !SetUpReplay(options)) return;
    if (!options.taps.empty()) {
        std::string error;
        const auto text = FileText::ReadNamed(options.taps, kMaxTapsBytes, "is too large", error);
        const auto taps = text ? ParseTaps(*text, error) : std::nullopt;
        if (!taps) {
            Fail("--taps: " + error);
            return;
        }
        taps_ = *taps;
    }
    if (options.chart.empty())
        SetUpCatalogueSong(options);
    else
        SetUpChartFile(options, device);
    if (finished()) return;
    // In the window and in a script the song starts as its list starts it, with one heart (a duet song
    // with none); a profile without one still plays (the command line asked), and the balance stays at 0.
    if (options.practice) {
        request_.practice = GamePlay::SongRequest::Practice{
            options.practice->first * 1000, options.practice->second * 1000, options.speed,
            options.virtualClock() ? 2 : 0};
        request_.keepReplay = false;
    }
    if (options.chart.empty() && !options.duet && !options.practice &&
        (!options.virtualClock() || !options.script.empty())) {
        request_.heartSpent = Data::StoreHeart::SpendHeart();
        if (!request_.heartSpent) Log::Warn("no heart to spend on ", options.song, "; it starts all the same");
    }
    if (options.virtualClock()) {
        VariableSystem::SetAutoPlay(options.autoplay);
    } else if (options.autoplay) {
        restoreAutoPlay_ = VariableSystem::AutoPlay();
        VariableSystem::SetAutoPlay(true);
    }
}

SongRun::~SongRun() {
    // Each service is cleared only if it still points at this run, so one registered later by
    // someone else stays in place.
    if (world_.service<GamePlay::SessionListener>() == this) world_.SetService<GamePlay::SessionListener>(nullptr);
    if (world_.service<GamePlay::SongRequest>() == &request_) world_.SetService<GamePlay::SongRequest>(nullptr);
}

// The song, its judging options and its presses from the replay; the player's stored values stay as they
// are (a headless song run plays on a profile of its own), and the run keeps no replay of itself.
bool SongRun::SetUpReplay(Options& options) {
    std::string error;
    auto replay = GamePlay::Replay::ReadFile(options.replay, error);
    if (!replay) {
        Fail("--replay: " + error);
        return false;
    }
    if (replay->mode == "DuetMode") {
        Fail("--replay: replay " + options.replay + " is of a duet play, which keeps no timing");
        return false;
    }
    options.song = replay->chart.empty() ? replay->song : std::string();
    options.difficulty = replay->chart.empty() ? replay->difficulty : std::string();
    options.chart = replay->chart;
    options.music = replay->music;
    options.autoplay = replay->autoplay;
    request_.keepReplay = false;
    request_.visualOffset = replay->visualOffset;
    request_.audioOffset = replay->audioOffset;
    if (replay->noDie) VariableSystem::SetNoDie(true);
    Quavera::GamePlay::OptionsV2::GhostTapping = replay->ghostTapping;  // for this run only, not stored
    for (const GamePlay::Replay::Press& p : replay->presses) taps_.push_back({p.ms, p.lane, p.down});
    expected_ = std::move(replay->judgements);
    replaying_ = true;
    return true;
}

void SongRun::SetUpCatalogueSong(const Options& options) {
    const auto& songs = Data::DataSong::GetListSongConfig();
    auto it = std::find_if(songs.begin(), songs.end(), [&](const SongConfig& s) { return s.nameSong == options.song; });
    if (it == songs.end()) {
        const std::string wanted = Data::AsciiLower(options.song);
        it = std::find_if(songs.begin(), songs.end(),
                          [&](const SongConfig& s) { return Data::AsciiLower(s.nameSong) == wanted; });
    }
    if (it == songs.end()) {
        Fail("no song named '" + options.song + "' in the catalogue (see --list-songs)");
        return;
    }
    const int id = static_cast<int>(it - songs.begin());
    if (options.duet) {
        SetUpDuetSong(it->nameSong, id);
        return;
    }
    const TypePlay difficulty = ParseEnum<TypePlay>(options.difficulty.empty() ? "Normal" : options.difficulty);
    if (Data::DataSong::GetArrayExistJsonFile(id)[static_cast<size_t>(difficulty)] == 0) {
        Fail("song '" + it->nameSong + "' has no " + std::string(EnumName(difficulty)) + " chart");
        return;
    }
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    VariableSystem::SetNameSong(it->nameSong);
    VariableSystem::SetIDSong(id);
    VariableSystem::SetTypePlay(difficulty);
    int boss = 0, tab = 0, position = 0;
    if (const FreeModeConfig* free = Data::FreeMode::GetSongByName(it->nameSong)) {
        boss = Data::DataBoss::GetIDByNameBoss(static_cast<Data::NameBoss>(free->nameBoss));
        tab = Data::FreeMode::GetIdTabByNameSong(it->nameSong);
        position = Data::FreeMode::GetIdSongByName(tab, it->nameSong);
    }
    VariableSystem::SetIdBoss(boss);
    VariableSystem::SetIdTabSelected(tab);
    VariableSystem::SetCurrentSong(position);
}

void SongRun::SetUpDuetSong(const std::string& name, int id) {
    const DuetModeConfig* duet = Data::DuetMode::GetSongConfigByName(name);
    if (!duet) {
        Fail("song '" + name + "' is not a duet song (see --list-songs)");
        return;
    }
    if (Data::DataSong::GetArrayExistJsonFile(id)[static_cast<size_t>(TypePlay::Easy)] == 0) {
        Fail("song '" + name + "' has no Easy chart, which duet mode plays");
        return;
    }
    // As the duet list starts a song: the catalogue's lower-case name, its Easy chart, the duet scene.
    VariableSystem::SetTypeMode(NameMode::DuetMode);
    VariableSystem::SetNameSong(duet->nameSong);
    VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(duet->nameSong));
    VariableSystem::SetCurrentSong(id);
    VariableSystem::SetTypePlay(TypePlay::Easy);
    VariableSystem::SetIdBoss(0);
    scene_ = "SceneDuet";
}

void SongRun::SetUpChartFile(const Options& options, AudioDevice& device) {
    request_.fromFiles = true;
    request_.chartPath = options.chart;
    request_.musicPath = options.music;
    std::string error;
    auto text = Json::ChartReader::ReadFile(options.chart, error);
    if (!text) {
        Fail("--chart: " + error);
        return;
    }
    auto chart = std::make_shared<TextAsset>();
    chart->name = std::filesystem::path(options.chart).filename().string();
    chart->text = std::move(*text);
    // Read once here; the session plays this reading, so its warnings are logged once.
    request_.song = KubSong::TryLoad(*chart);
    if (request_.song)
        request_.chart = chart;
    else
        request_.error = "Error with song data: " + LogText(chart->name, 200) + " cannot be played";
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    VariableSystem::SetNameSong(std::filesystem::path(options.chart).stem().string());
    VariableSystem::SetTypePlay(TypePlay::Normal);

    if (!options.music.empty()) {
        request_.music = device.LoadClip(options.music);
        if (!request_.music) request_.error = "--music: " + options.music + " cannot be played";
        return;
    }
    if (!request_.song) return;
    // No music: silence until 2 s after the last note, so the song ends where its chart does.
    double lastMs = 0;
    for (const auto& section : request_.song->Sections)
        for (const auto& note : section.Notes())
            lastMs = std::max(lastMs, note.Time.ToDouble() + std::max(0.0, note.Length.ToDouble()));
    double seconds = std::isfinite(lastMs) ? lastMs / 1000.0 + kSilenceAfterLastNote : kSilenceAfterLastNote;
    if (!(seconds <= kMaxSilenceSeconds)) {
        Log::Warn(LogText(chart->name, 200), ": the chart lasts ", seconds, " s; without --music it plays the first ",
                  kMaxSilenceSeconds, " s");
        seconds = kMaxSilenceSeconds;
    }
    if (auto* virtualDevice = dynamic_cast<VirtualAudioDevice*>(&device)) {
        request_.music = virtualDevice->CreateClip("silence:" + chart->name, seconds);
        return;
    }
    // The device reads the whole file as it loads it, so the file goes at once.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quavera-silence-" + std::to_string(getpid()) + "-" + chart->name + ".wav");
    if (WriteSilence(file, seconds)) request_.music = device.LoadClip(file.string());
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (!request_.music) request_.error = "no silent track could be made for the chart";
}

namespace {

nlohmann::ordered_json JudgementJson(const NoteJudgement& j) {
    return {{"strum_ms", Rounded(j.strumMs, 1000)},
            {"lane", j.lane},
            {"rating", j.rating ? std::string(GamePlay::RatingName(*j.rating)) : std::string("miss")},
            {"press_ms", j.pressMs ? nlohmann::ordered_json(Rounded(*j.pressMs, 1000)) : nlohmann::ordered_json()},
            {"hold_piece", j.holdPiece}};
}

}  // namespace

// null, or {"index": the judgement's place, "recorded": ..., "replayed": ...}, each side a judgement or
// null when its run judged fewer notes.
nlohmann::ordered_json SongRun::MismatchJson() const {
    const auto m = GamePlay::FirstMismatch(expected_, judgements_);
    if (!m) return nullptr;
    nlohmann::ordered_json out;
    out["index"] = m->index;
    out["recorded"] = m->recorded ? JudgementJson(*m->recorded) : nlohmann::ordered_json();
    out["replayed"] = m->replayed ? JudgementJson(*m->replayed) : nlohmann::ordered_json();
    return out;
}

bool SongRun::WriteJudgements() const {
    nlohmann::json all = nlohmann::json::array();
    for (const NoteJudgement& j : judgements_) {
        all.push_back({Rounded(j.strumMs, 1000), j.lane,
                       j.rating ? std::string(GamePlay::RatingName(*j.rating)) : std::string("miss"),
                       j.pressMs ? nlohmann::json(Rounded(*j.pressMs, 1000)) : nlohmann::json(nullptr), j.holdPiece});
    }
    std::ofstream out(judgementsPath_);
    out << all.dump() << '\n';
    out.close();
    return out.good();
}

std::optional<std::vector<SongRun::Tap>> SongRun::ParseTaps(const std::string& text, std::string& error) {
    JsonConvert::Refusal refusal;
    const std::optional<nlohmann::json> parsed =
        JsonConvert::Parse(text, {kMaxTapsBytes, kMaxTapsDepth}, refusal);
    if (!parsed && refusal.fault == JsonConvert::Fault::TooDeep) {
        error = "nested deeper than a list of presses";
        return std::nullopt;
    }
    if (!parsed && refusal.fault == JsonConvert::Fault::TooLong) {
        error = "longer than a recorded play may be";
        return std::nullopt;
    }
    if (!parsed || !parsed->is_array()) {
        error = "not a JSON array of presses";
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    std::vector<Tap> taps;
    taps.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& e = root[i];
        const bool shape = e.is_array() && e.size() == 3 && e[0].is_number() && e[1].is_number_integer() &&
                           e[2].is_string();
        const double ms = shape ? e[0].get<double>() : 0;
        const auto lane = shape ? e[1].get<std::int64_t>() : -1;
        const std::string what = shape ? e[2].get<std::string>() : std::string();
        if (!shape || !std::isfinite(ms) || lane < 0 || lane > 3 || (what != "down" && what != "up")) {
            error = "press " + std::to_string(i) + " is not [time_ms, lane 0..3, \"down\" | \"up\"]";
            return std::nullopt;
        }
        taps.push_back({ms, static_cast<int>(lane), what == "down"});
    }
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.ms < b.ms; });
    return taps;
}

void SongRun::FeedInput(Input& input, double frameEnd) {
    GamePlay::Song* song = GamePlay::Song::instance;
    SongClock* clock = song ? song->clock() : nullptr;
    // Presses wait for the music: before it the clock runs on frame time and its mapping would move.
    if (!clock || !clock->following()) return;
    while (nextTap_ < taps_.size()) {
        const Tap& tap = taps_[nextTap_];
        const double stamp = clock->StampAt(tap.ms);
        if (stamp > frameEnd) break;
        const auto lane = static_cast<size_t>(tap.lane);
        ++nextTap_;
        if (!replaying_) {
            input.PushKey({GamePlay::Player::primaryKeyCodes[lane], tap.down, false, stamp});
            continue;
        }
        // A replay holds the presses the session applied: a second down while the lane is held was a
        // second key or finger, and the one up it recorded let go of them all.
        int& held = replayHeld_[lane];
        if (tap.down && held < 2) {
            const auto& keys = held == 0 ? GamePlay::Player::primaryKeyCodes : GamePlay::Player::secondaryKeyCodes;
            input.PushKey({keys[lane], true, false, stamp});
            ++held;
        } else if (!tap.down) {
            if (held == 2) input.PushKey({GamePlay::Player::secondaryKeyCodes[lane], false, false, stamp});
            if (held >= 1) input.PushKey({GamePlay::Player::primaryKeyCodes[lane], false, false, stamp});
            held = 0;
        }
    }
}

void SongRun::OnJudgement(const NoteJudgement& judgement) {
    if (!judgementsPath_.empty() || replaying_) judgements_.push_back(judgement);
}

void SongRun::OnSessionEnd(const SessionResult& result) {
    // The first result stands; a later one does not replace it.
    if (!result_) result_ = result;
}

void SongRun::Fail(const std::string& error) {
    Log::Error(error);
    SessionResult result;
    result.kind = SessionResult::Kind::Error;
    result.error = error;
    result_ = result;
}

int SongRun::Finish() {
    if (restoreAutoPlay_) VariableSystem::SetAutoPlay(*restoreAutoPlay_);
    if (!result_) Fail("the run stopped before the song ended");
    // Written before the line, so that a file that cannot be written turns the line into an error: a
    // check that reads the line must not take a run whose judgements are missing for a good one.
    if (!judgementsPath_.empty() && !WriteJudgements()) {
        const std::string error = "cannot write the judgements to " + judgementsPath_;
        Log::Error(error);
        if (result_->kind != SessionResult::Kind::Error) {
            result_->kind = SessionResult::Kind::Error;
            result_->error = error;
        }
    }
    const SessionResult& r = *result_;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    nlohmann::ordered_json line;
    line["result"] = r.kind == SessionResult::Kind::Win ? "win" : r.kind == SessionResult::Kind::Lose ? "lose" : "error";
    line["score"] = r.stats.currentScore;
    line["max_combo"] = r.maxCombo;
    line["accuracy"] = Rounded(r.accuracy, 100);
    line["grade"] = r.grade;
    line["sick"] = r.stats.totalSicks;
    line["good"] = r.stats.totalGoods;
    line["bad"] = r.stats.totalBads;
    line["shit"] = r.stats.totalShits;
    line["miss"] = r.stats.missedHits;
    line["notes_player"] = r.notesPlayer;
    line["notes_opponent"] = r.notesOpponent;
    line["song_seconds"] = Rounded(r.songSeconds, 1000);
    if (r.duet) {
        line["stars"] = r.duet->stars;
        line["catches"] = r.duet->catches;
        line["coins_caught"] = r.duet->coinsCaught;
    }
    if (replaying_) line["first_mismatch"] = MismatchJson();
    if (const auto& p = request_.practice)
        line["practice"] = {{"from_ms", Rounded(p->fromMs, 1000)},
                            {"to_ms", Rounded(p->toMs, 1000)},
                            {"speed", Rounded(p->speed, 1000)},
                            {"passes", request_.practicePasses}};
    line["wall_seconds"] = Rounded(wall, 1000);
    if (r.kind == SessionResult::Kind::Error) line["error"] = r.error;
    // The error may quote the chart's own bytes, which need not be UTF-8.
    std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    std::fflush(stdout);
    return r.kind == SessionResult::Kind::Error ? 1 : 0;
}
