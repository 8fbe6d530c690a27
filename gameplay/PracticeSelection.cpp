/*
 * Carries one practice request from a song list to the next session, and searches the kept replays
 * for where a song was last missed. Set replaces whatever is still waiting, and Take hands it over
 * once; both work on the same static value behind Pending. LastMiss uses none of that state and
 * reads the replay files afresh at each call.
 */
#include "gameplay/PracticeSelection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "gameplay/Replay.h"

namespace Quavera::GamePlay {
namespace {

std::optional<SongRequest::Practice>& Pending() {
    static std::optional<SongRequest::Practice> pending;
    return pending;
}

}  // namespace

void PracticeSelection::Set(const SongRequest::Practice& practice) {
    Pending() = practice;
}

std::optional<SongRequest::Practice> PracticeSelection::Take() {
    std::optional<SongRequest::Practice> taken;
    std::swap(taken, Pending());
    return taken;
}

std::optional<double> PracticeSelection::LastMiss(const std::string& dataDir, const std::string& song,
                                                  const std::string& difficulty) {
    if (dataDir.empty()) return std::nullopt;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec passed in, a replays folder that cannot be opened gives no entries, so the search
    // ends in nullopt.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dataDir) / "replays", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // replay-NNNNNN.json: the newest has the largest number.
    std::sort(files.rbegin(), files.rend());
    for (const auto& file : files) {
        std::string error;
        const auto replay = Replay::ReadFile(file.string(), error);
        // A replay that cannot be read is skipped like one of another song, and a non-empty chart
        // marks a play of a chart file.
        if (!replay || replay->song != song || replay->difficulty != difficulty || !replay->chart.empty())
            continue;
        for (const NoteJudgement& j : replay->judgements)
            if (!j.rating) return j.strumMs;
        return std::nullopt;  // the newest play of it missed nothing
    }
    return std::nullopt;
}

}  // namespace Quavera::GamePlay
