/*
 * Gathers one row per catalogue song from its charts and music file, then lays the rows out as a
 * text table. Collect does all the file access, and a chart or music file that cannot be read
 * leaves its value absent instead of dropping the song. Table works on the finished rows alone and
 * prints "-" for what is absent.
 */
#include "content/SongListing.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "content/ChartReader.h"
#include "content/DataSong.h"
#include "platform/audio/ClipFileInfo.h"
#include "platform/engine/Resources.h"

namespace Quavera::Data {

std::vector<SongListing> SongListing::Collect() {
    std::vector<SongListing> songs;
    const std::vector<SongConfig>& configs = DataSong::GetListSongConfig();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        SongListing row;
        // The id is the position in the list, not the idSong field, and the DataSong look-ups
        // below use it.
        row.id = static_cast<int>(i);
        row.name = configs[i].nameSong;
        const std::array<int, 3> exists = DataSong::GetArrayExistJsonFile(row.id);
        for (int d = 0; d < 3; ++d) row.difficulties[d] = exists[d] == 1;
        row.cutNote = configs[i].isCutNote;
        row.horizon = configs[i].isCutNoteHorizon && configs[i].typeSong == TypeSong::Mod;
        // Stops at the first chart that parses. One that exists but cannot be read falls through
        // to the next difficulty, and its error text is discarded, so the row just ends up without
        // a bpm if none parses.
        for (TypePlay d : {TypePlay::Normal, TypePlay::Easy, TypePlay::Hard}) {
            if (!row.difficulties[static_cast<int>(d)]) continue;
            const std::shared_ptr<const TextAsset> chart = DataSong::GetJsonFile(row.id, d);
            std::string error;
            const std::optional<Json::Root> root =
                chart ? Json::ChartReader::Read(chart->text, chart->name, error) : std::nullopt;
            if (root) {
                row.bpm = root->song.Bpm;
                break;
            }
        }
        if (const std::optional<std::string> music = DataSong::GetSongByID(row.id)) {
            if (const auto file = Engine::Resources::Resolve(*music)) {
                std::string error;
                const std::optional<Engine::ClipFileInfo> info =
                    Engine::ReadClipFileInfo(file->string(), error);
                // The rate test guards the division below. The cast to double keeps the fraction:
                // 4,320,000 frames at 48,000 Hz give 90.0 seconds.
                if (info && info->sampleRate > 0) {
                    row.lengthSeconds = static_cast<double>(info->frames) / info->sampleRate;
                }
            }
        }
        songs.push_back(std::move(row));
    }
    return songs;
}

std::string SongListing::Table(const std::vector<SongListing>& songs) {
    constexpr int kDifficultiesWidth = 16;  // "Easy Normal Hard"
    // Starts at the length of the "name" heading, so the column fits it even when the names are
    // shorter or the list is empty.
    std::size_t nameWidth = 4;
    for (const SongListing& song : songs) nameWidth = std::max(nameWidth, song.name.size());
    std::ostringstream out;
    out << std::left << std::setw(4) << "id"
        << "  " << std::setw(static_cast<int>(nameWidth)) << "name"
        << "  " << std::right << std::setw(4) << "bpm"
        << "  " << std::setw(9) << "length s"
        << "  " << std::setw(kDifficultiesWidth) << std::left << "difficulties"
        << "  thins\n";
    constexpr const char* kNames[] = {"Easy", "Normal", "Hard"};
    for (const SongListing& song : songs) {
        // A stream of its own, so that std::fixed and the precision do not stick to `out`.
        std::ostringstream length;
        if (song.lengthSeconds) length << std::fixed << std::setprecision(1) << *song.lengthSeconds;
        std::string difficulties;
        for (int d = 0; d < 3; ++d) {
            if (!song.difficulties[d]) continue;
            if (!difficulties.empty()) difficulties += ' ';
            difficulties += kNames[d];
        }
        // setw holds for the next item only, while left and right stay in force until changed, so
        // each column sets its width and the alignment is switched around the two numeric ones.
        out << std::left << std::setw(4) << song.id << "  " << std::setw(static_cast<int>(nameWidth))
            << song.name << "  " << std::right << std::setw(4) << (song.bpm ? std::to_string(*song.bpm) : "-")
            << "  " << std::setw(9) << (song.lengthSeconds ? length.str() : "-") << "  " << std::left
            << std::setw(kDifficultiesWidth) << (difficulties.empty() ? "-" : difficulties) << "  "
            << (song.cutNote ? (song.horizon ? "cut,horizon" : "cut") : song.horizon ? "horizon" : "-")
            << '\n';
    }
    return out.str();
}

}  // namespace Quavera::Data
