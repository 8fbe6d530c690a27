/*
 * Turns a score file into encoded music, three chart files and a meta file, and keeps them only if
 * they pass the checks. GenerateSong drives it: it reads the score, has RenderSong fill one
 * RenderedSong, encodes the mix and decodes it again, then hands score, song and decoded audio to
 * CheckSong. The checks therefore judge the chart text and the decoded music, not the data they
 * came from. A loop score takes a shorter way at each stage: no voices, no charts, no meta file.
 */
#include "tools/songgen/SongGen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/songgen/ChartWriter.h"
#include "tools/songgen/Checks.h"
#include "tools/songgen/FormantVoice.h"
#include "tools/songgen/Mixer.h"
#include "tools/songgen/OggWriter.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/ScoreReader.h"

namespace Songgen {
namespace {

namespace fs = std::filesystem;

// Vorbis quality 0.5 is about 160 kbit/s for stereo at 48 kHz: clean for a phone's speaker and headphones.
constexpr float kOggQuality = 0.5f;

// The encoded music's peak stays below this (the checks allow up to -1 dBFS).
constexpr double kEncodedPeakDb = -1.2;

// Returns the louder channel's peak in dB relative to a sample value of 1: a peak of 0.5 gives
// about -6. The 1e-9 floor keeps the logarithm finite, so a silent or empty buffer gives about
// -180.
double PeakDb(const StereoBuffer& b) {
    float peak = 1e-9f;
    for (float x : b.left) peak = std::max(peak, std::fabs(x));
    for (float x : b.right) peak = std::max(peak, std::fabs(x));
    return 20 * std::log10(peak);
}

// Inserting into a stream that failed to open leaves it failed, so the one test after the write
// also covers a path that cannot be opened.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Puts one voice on both channels, scaled so that its loudest sample lands at 0.7: a track peaking
// at 0.35 is doubled. The floor on the peak avoids a division by zero, and a silent track stays
// silent.
StereoBuffer Mono(const std::vector<float>& track) {
    StereoBuffer b;
    b.left = track;
    b.right = track;
    float peak = 1e-9f;
    for (float x : track) peak = std::max(peak, std::fabs(x));
    for (std::size_t i = 0; i < track.size(); ++i) b.left[i] = b.right[i] = track[i] * 0.7f / peak;
    return b;
}

}  // namespace

bool RenderSong(const Score& score, const std::string& soundfont, RenderedSong& song, std::string& error) {
    song.arrangement = Arrange(score);
    const Arrangement& a = song.arrangement;
    if (!RenderBand(a.band, a.frames, soundfont, song.band, error)) return false;
    // A loop returns with the voices, charts and chart texts left empty, so later steps must test
    // score.loop before using them. The mixer is told the loop's length in frames.
    if (score.loop) {
        MixSettings loop;
        loop.loopFrames = static_cast<std::size_t>(a.loopFrames);
        song.mix = Mix(song.band, {}, {}, loop);
        return true;
    }
    // Mixing in the name's hash gives songs that share a seed number different voices, and the two
    // constants separate boss from player. Nothing here depends on time, so the same score gives
    // the same seeds.
    const std::uint64_t seed = score.seed ^ Hash(score.name);
    song.boss = RenderVoice(a.boss, BossCharacter(score.bossVoice), a.frames, seed ^ 0xB055);
    song.player = RenderVoice(a.player, PlayerCharacter(), a.frames, seed ^ 0x91A7);
    song.mix = Mix(song.band, song.boss, song.player);
    song.charts = BuildCharts(a, score);
    for (int d = 0; d < 3; ++d)
        song.chartText[d] =
            ChartJson(song.charts[d], score, a.bars, ClockLeadMs(score, static_cast<Difficulty>(d)));
    return true;
}

std::vector<std::string> CheckSong(const Score& score, const RenderedSong& song,
                                   const StereoBuffer& decoded) {
    std::vector<std::string> problems;
    // Puts the song's name and the part concerned before each problem; an empty list adds nothing,
    // so results of checks can be passed straight in.
    auto add = [&](const std::string& what, const std::vector<std::string>& found) {
        for (const std::string& p : found) problems.push_back(score.name + " " + what + ": " + p);
    };
    if (score.loop) {
        add("music", CheckLevels(decoded));
        add("music", CheckNoGaps(decoded, static_cast<double>(song.arrangement.loopFrames) / kSampleRate));
        // The length must match to the frame, because even a small surplus or shortfall would add
        // up with each repeat.
        if (static_cast<std::int64_t>(decoded.Frames()) != song.arrangement.loopFrames)
            add("music", {"decodes to " + std::to_string(decoded.Frames()) + " frames, not the loop's " +
                          std::to_string(song.arrangement.loopFrames) + "; it would not repeat in time"});
        return problems;
    }
    // Onsets are taken once from the dry voices, where the band cannot hide them, and serve all
    // three charts.
    const std::vector<double> bossOnsets = DetectOnsets(song.boss);
    const std::vector<double> playerOnsets = DetectOnsets(song.player);
    for (int d = 0; d < 3; ++d) {
        const Difficulty difficulty = static_cast<Difficulty>(d);
        const std::string what = std::string(DifficultyName(difficulty)) + " chart";
        std::vector<ReadNote> notes;
        std::string error;
        // A chart that cannot be read back adds this one problem and skips its note checks; the
        // other difficulties and the music are still checked.
        if (!ReadChartNotes(song.chartText[d], notes, error)) {
            add(what, {error});
            continue;
        }
        // The lead must be the one RenderSong gave to ChartJson for this difficulty, or every note
        // would seem shifted against the voices.
        add(what, CheckOnsets(notes, ClockLeadMs(score, difficulty), bossOnsets, playerOnsets));
        add(what, CheckHolds(notes));
        // A dense Hard chart holds twice the notes, its chords; the game thins it as it plays.
        const double rate = RulesFor(difficulty).maxPerSecond;
        add(what, CheckDensity(notes, score.dense && difficulty == Difficulty::Hard ? 2 * rate : rate));
    }
    add("music", CheckLevels(decoded));
    // The expected length comes from the score's beats, not from the audio: 128 beats of 0.5 s
    // make 64 s.
    const double musicSeconds = SongBeats(score) * song.arrangement.secondsPerBeat;
    add("music", CheckNoGaps(decoded, musicSeconds));
    return problems;
}

GenerateResult GenerateSong(const GenerateOptions& options) {
    GenerateResult result;
    ScoreReadResult read = ReadScoreFile(options.scorePath);
    if (!read.score) {
        result.errors = read.errors;
        return result;
    }
    const Score& score = *read.score;
    const std::string stem = fs::path(options.scorePath).stem().string();
    // Outputs are named after score.name, so a differing file name would give files that cannot be
    // traced back to their score.
    if (stem != score.name) {
        result.errors.push_back(options.scorePath + ":1: the song is named '" + score.name +
                                "' but its file is '" + stem + ".score'; the two must match");
        return result;
    }
    RenderedSong song;
    std::string error;
    if (!RenderSong(score, options.soundfont, song, error)) {
        result.errors.push_back(score.name + ": " + error);
        return result;
    }

    // The error code keeps this call from throwing; a directory that could not be made shows up
    // when the first file is written.
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    const std::string base = (fs::path(options.outDir) / score.name).string();
    // A loop is its music alone.
    const std::vector<std::string> outputs =
        score.loop ? std::vector<std::string>{base + ".ogg"}
                   : std::vector<std::string>{base + ".ogg", base + "-easy.json", base + ".json",
                                              base + "-hard.json", options.metaPath};
    // Removes whatever was written so far. Paths not yet written do no harm, since removing a
    // missing file is not an error.
    auto fail = [&](const std::string& message) {
        result.errors.push_back(message);
        for (const std::string& path : outputs) fs::remove(path, ec);
        return result;
    };
    StereoBuffer decoded;
    // Vorbis can push peaks past the limiter's ceiling by a decibel or more where the highs are dense; when
    // the decoded peak comes too near -1 dBFS, the mix is turned down by the excess and encoded again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!WriteOgg(outputs[0], song.mix, static_cast<std::uint32_t>(Hash(score.name)), kOggQuality, error))
            return fail(score.name + ": " + error);
        int rate = 0, channels = 0;
        if (!ReadOgg(outputs[0], decoded, rate, channels, error)) return fail(score.name + ": " + error);
        if (rate != kSampleRate || channels != 2)
            return fail(score.name + ": the written music is not 48 kHz stereo");
        const double peakDb = PeakDb(decoded);
        if (peakDb < kEncodedPeakDb) break;
        // Aims 0.2 dB below the limit, because encoding again can move the peak. A decoded peak of
        // -0.5 dB gives -1.2 - 0.2 + 0.5 = -0.9 dB, a gain of about 0.90. After the third encoding
        // the decoded result goes to CheckSong as it is.
        const float gain = static_cast<float>(std::pow(10.0, (kEncodedPeakDb - 0.2 - peakDb) / 20.0));
        for (float& x : song.mix.left) x *= gain;
        for (float& x : song.mix.right) x *= gain;
    }
    if (!score.loop)
        for (int d = 0; d < 3; ++d)
            if (!WriteText(outputs[1 + d], song.chartText[d], error)) return fail(score.name + ": " + error);
    result.errors = CheckSong(score, song, decoded);
    if (!result.errors.empty()) {
        for (const std::string& path : outputs) fs::remove(path, ec);
        return result;
    }
    if (score.loop) {
        result.meta = MetaOf(score, static_cast<double>(decoded.Frames()) / kSampleRate);
        result.loop = true;
        result.ok = true;
        return result;
    }

    result.meta = MetaOf(score, static_cast<double>(decoded.Frames()) / kSampleRate);
    for (int d = 0; d < 3; ++d) {
        // Index d is the difficulty here as in the charts. Notes are counted for both sides, holds
        // for the player only.
        for (const ChartNote& n : song.charts[d].notes) {
            (n.player ? result.meta.playerNotes : result.meta.bossNotes)[d]++;
            if (n.player && n.sustainMs > 0) result.meta.playerHolds[d]++;
        }
    }
    // Written only after the checks have passed, so the catalogue step does not meet the meta file
    // of a rejected song.
    if (!options.metaPath.empty()) {
        fs::create_directories(fs::path(options.metaPath).parent_path(), ec);
        if (!WriteText(options.metaPath, MetaJson(result.meta), error))
            return fail(score.name + ": " + error);
    }
    if (!options.stemsDir.empty()) {
        fs::create_directories(options.stemsDir, ec);
        const std::string stems = (fs::path(options.stemsDir) / score.name).string();
        const std::uint32_t serial = static_cast<std::uint32_t>(Hash(score.name));
        // Works on a copy, brought to the same 0.7 peak as the voices; PeakDb's result is turned
        // back into a linear factor first.
        StereoBuffer band = song.band;
        const double peak = std::pow(10.0, PeakDb(band) / 20.0);
        for (float& x : band.left) x = static_cast<float>(x * 0.7 / peak);
        for (float& x : band.right) x = static_cast<float>(x * 0.7 / peak);
        // The offsets keep the three serials apart from each other and from the music's, which is
        // the plain hash.
        if (!WriteOgg(stems + "-band.ogg", band, serial + 3, kOggQuality, error) ||
            !WriteOgg(stems + "-boss.ogg", Mono(song.boss), serial + 1, kOggQuality, error) ||
            !WriteOgg(stems + "-player.ogg", Mono(song.player), serial + 2, kOggQuality, error))
            return fail(score.name + ": " + error);
    }
    result.ok = true;
    return result;
}

}  // namespace Songgen
