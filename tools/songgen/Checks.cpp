/*
 * Measures a finished song from its chart text and its audio and reports what breaks the limits as
 * readable lines. ReadChartNotes turns the text into notes on the note clock, and DetectOnsets
 * turns each voice's track into start times in seconds on the music's timeline. CheckOnsets brings
 * the two together by taking the clock lead off each note; the hold and density checks need the
 * notes alone, and the level and gap checks need just the stereo audio. The functions share no
 * state, so each can run by itself.
 */
#include "tools/songgen/Checks.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Songgen {
namespace {

constexpr double kWindowMs = 4000;

const char* Side(bool player) {
    return player ? "player" : "opponent";
}

}  // namespace

// Whole minutes are split off first; the rest is padded to six characters, two digits, the point
// and three decimals, so 5.25 prints as 05.250.
std::string Clock(double seconds) {
    std::ostringstream out;
    const int minutes = static_cast<int>(seconds / 60);
    out << minutes << ":" << std::setfill('0') << std::setw(6) << std::fixed << std::setprecision(3)
        << seconds - minutes * 60;
    return out.str();
}

// Undoes the lane coding of ChartJson. The list is emptied first, and when a later section or note
// is malformed it still holds the notes read up to there, so callers should use it only on true.
bool ReadChartNotes(const std::string& text, std::vector<ReadNote>& notes, std::string& error) {
    notes.clear();
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // turns into an error.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the chart is not a JSON object";
        return false;
    }
    const auto song = root.find("song");
    if (song == root.end() || !song->is_object() || !song->contains("notes") ||
        !(*song)["notes"].is_array()) {
        error = "the chart has no song.notes array";
        return false;
    }
    for (const auto& section : (*song)["notes"]) {
        const bool mustHit = section.value("mustHitSection", false);
        if (!section.contains("sectionNotes") || !section["sectionNotes"].is_array()) {
            error = "a section has no sectionNotes";
            return false;
        }
        for (const auto& entry : section["sectionNotes"]) {
            if (!entry.is_array() || entry.size() < 3 || !entry[0].is_number() || !entry[1].is_number() ||
                !entry[2].is_number()) {
                error = "a note is not [time, lane, sustain]";
                return false;
            }
            ReadNote n;
            n.strumMs = entry[0].get<double>();
            const int code = static_cast<int>(entry[1].get<double>());
            n.lane = code % 4;
            // Codes below 4 belong to the section's own side. Code 6 where mustHitSection is false
            // gives lane 2 and false == false, so it is the player's.
            n.player = (code < 4) == mustHit;
            n.sustainMs = entry[2].get<double>();
            notes.push_back(n);
        }
    }
    return true;
}

// Both thresholds follow the track's own peak, so the result does not depend on how loud the voice
// was rendered. The times come out in ascending order, which the binary search in CheckOnsets
// relies on.
std::vector<double> DetectOnsets(const std::vector<float>& track) {
    std::vector<double> onsets;
    float peak = 0;
    for (float x : track) peak = std::max(peak, std::fabs(x));
    // A silent track has no peak to measure against: both thresholds would be zero.
    if (peak <= 0) return onsets;
    const float low = peak * std::pow(10.0f, -50.0f / 20.0f);
    const float high = peak * std::pow(10.0f, -30.0f / 20.0f);
    const std::size_t quietNeeded = kSampleRate * 8 / 1000;
    const std::size_t riseWithin = kSampleRate * 60 / 1000;
    // Starting with the quiet time already served lets a sound at the very first sample count as
    // an onset.
    std::size_t quiet = quietNeeded;  // the track starts in silence
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (std::fabs(track[i]) < low) {
            ++quiet;
            continue;
        }
        if (quiet >= quietNeeded) {
            const std::size_t end = std::min(track.size(), i + riseWithin);
            for (std::size_t j = i; j < end; ++j) {
                if (std::fabs(track[j]) >= high) {
                    // The onset is stamped where the signal left the quiet level, not where it got
                    // loud, so a slow attack is not dated late.
                    onsets.push_back(static_cast<double>(i) / kSampleRate);
                    break;
                }
            }
        }
        // One sample above the low threshold restarts the count, so the brief dips at a waveform's
        // zero crossings don't split a held note into several onsets.
        quiet = 0;
    }
    return onsets;
}

std::vector<std::string> CheckOnsets(const std::vector<ReadNote>& notes, double clockLeadMs,
                                     const std::vector<double>& bossOnsets,
                                     const std::vector<double>& playerOnsets, double toleranceMs) {
    std::vector<std::string> problems;
    for (const ReadNote& n : notes) {
        const std::vector<double>& onsets = n.player ? playerOnsets : bossOnsets;
        const double t = (n.strumMs - clockLeadMs) / 1000.0;
        // The search finds the first onset at or after the note; the nearest one is either that or
        // the one just before it, so both are measured.
        const auto it = std::lower_bound(onsets.begin(), onsets.end(), t);
        // This value, in seconds, stands for no onset at all. It fails the tolerance test like a
        // far onset, but the message then leaves out the nearest distance.
        double nearest = 1e9;
        if (it != onsets.end()) nearest = std::min(nearest, std::fabs(*it - t));
        if (it != onsets.begin()) nearest = std::min(nearest, std::fabs(*(it - 1) - t));
        if (nearest * 1000.0 > toleranceMs) {
            std::ostringstream out;
            out << Side(n.player) << " note at " << Clock(t) << " has no onset of its voice within "
                << toleranceMs << " ms";
            if (nearest < 1e8)
                out << " (nearest " << std::fixed << std::setprecision(1) << nearest * 1000.0 << " ms away)";
            problems.push_back(out.str());
        }
    }
    return problems;
}

std::vector<std::string> CheckHolds(const std::vector<ReadNote>& notes) {
    std::vector<std::string> problems;
    // Side and lane together form the key, so the two singers can hold the same lane number at
    // once without a report.
    std::map<std::pair<bool, int>, std::vector<const ReadNote*>> lanes;
    for (const ReadNote& n : notes) lanes[{n.player, n.lane}].push_back(&n);
    for (auto& [key, list] : lanes) {
        std::stable_sort(list.begin(), list.end(),
                         [](const ReadNote* a, const ReadNote* b) { return a->strumMs < b->strumMs; });
        for (std::size_t i = 1; i < list.size(); ++i) {
            const ReadNote& prev = *list[i - 1];
            const ReadNote& n = *list[i];
            // Equality counts as a clash: two taps at 1000 ms in one lane have no length, yet 1000
            // <= 1000 + 0 reports them. A hold must therefore end strictly before the next note.
            if (n.strumMs <= prev.strumMs + prev.sustainMs) {
                std::ostringstream out;
                out << Side(key.first) << " lane " << key.second << ": a note at " << Clock(n.strumMs / 1000)
                    << " starts while the note from " << Clock(prev.strumMs / 1000) << " holds it until "
                    << Clock((prev.strumMs + prev.sustainMs) / 1000);
                problems.push_back(out.str());
            }
        }
    }
    return problems;
}

// Counts from each player note onward. That covers every window, because the fullest one can
// always be slid forward to begin on a note without losing any.
std::vector<std::string> CheckDensity(const std::vector<ReadNote>& notes, double maxPerSecond) {
    std::vector<std::string> problems;
    std::vector<double> times;
    for (const ReadNote& n : notes)
        if (n.player) times.push_back(n.strumMs);
    std::sort(times.begin(), times.end());
    // The cap is a whole number of notes: 2.3 a second allows 9 in 4 s, not 9.2. The tiny addition
    // stops a product that rounding left just under a whole number from losing a note.
    const long cap = static_cast<long>(std::floor(maxPerSecond * kWindowMs / 1000 + 1e-9));
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The window is half open, so a note exactly 4000 ms after the first falls outside it.
        const auto end = std::lower_bound(times.begin() + i, times.end(), times[i] + kWindowMs);
        const long count = end - (times.begin() + i);
        if (count > cap) {
            std::ostringstream out;
            out << count << " player notes in the 4 s from " << Clock(times[i] / 1000) << "; at most " << cap
                << " (" << maxPerSecond << " a second)";
            problems.push_back(out.str());
            // One report per crowded stretch is enough.
            while (i + 1 < times.size() && times[i + 1] < times[i] + kWindowMs) ++i;
        }
    }
    return problems;
}

// Samples that are not finite are counted and skipped, so they can't spoil the peak. Each of the
// three faults gets its own line, and the stream is emptied in between so that their texts don't
// run together.
std::vector<std::string> CheckLevels(const StereoBuffer& audio, double maxPeakDb) {
    std::vector<std::string> problems;
    double peak = 0;
    std::size_t full = 0, bad = 0;
    for (const auto* channel : {&audio.left, &audio.right}) {
        for (float x : *channel) {
            if (!std::isfinite(x)) {
                ++bad;
                continue;
            }
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
            if (std::fabs(x) >= 0.999f) ++full;
        }
    }
    // Silence has no logarithm, so it gets a value far below any sensible limit.
    const double peakDb = peak > 0 ? 20 * std::log10(peak) : -200;
    std::ostringstream out;
    if (bad > 0) {
        out << bad << " samples are not numbers";
        problems.push_back(out.str());
        out.str("");
    }
    if (full > 0) {
        out << full << " samples clip at full scale";
        problems.push_back(out.str());
        out.str("");
    }
    // Reaching the limit already fails. With a limit of -1 dBFS, a peak of 0.9 is about -0.92 and
    // is reported, while 0.88 is about -1.11 and passes.
    if (peakDb >= maxPeakDb) {
        out << "peak " << std::fixed << std::setprecision(2) << peakDb << " dBFS, must stay below "
            << maxPeakDb;
        problems.push_back(out.str());
    }
    return problems;
}

// Measures one-second windows that start every half second, so a silent stretch of 1.5 s always
// fills at least one of them wherever it begins. Only whole windows are measured.
std::vector<std::string> CheckNoGaps(const StereoBuffer& audio, double musicSeconds) {
    std::vector<std::string> problems;
    const std::size_t second = kSampleRate;
    const std::size_t end = std::min(audio.Frames(), static_cast<std::size_t>(musicSeconds * kSampleRate));
    // The exponent is divided by 10 rather than 20 because it is compared with a mean of squares:
    // -50 dB is 0.00001 in power.
    const double floor = std::pow(10.0, -50.0 / 10.0);
    for (std::size_t start = 0; start + second <= end; start += second / 2) {
        double sum = 0;
        for (std::size_t i = start; i < start + second; ++i)
            sum += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
        // The factor 2 averages over both channels, so sound in one of them alone can keep a
        // window above the floor.
        if (sum / (2.0 * second) < floor) {
            problems.push_back("the music is silent (below -50 dBFS) around " +
                               Clock(static_cast<double>(start) / kSampleRate));
            // Together with the loop's own step this moves on 1.5 s, so a long silence gives fewer
            // lines.
            start += second;
        }
    }
    return problems;
}

}  // namespace Songgen
