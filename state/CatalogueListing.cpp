/*
 * Builds one row per song, joining its file listing with the free mode tabs, price, story weeks
 * and duet entry that refer to it, and prints the rows as an aligned text table. Collect gathers
 * the rows, matching the catalogues by song name, and Table only formats what it is given. Table
 * extends the text of SongListing::Table line by line, so both must keep the same song order.
 */
#include "state/CatalogueListing.h"

#include <algorithm>
#include <sstream>

#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/StoryMode.h"

namespace Quavera::Data {
namespace {

// The order of the tests decides the text: a song open from the start shows "open" even if it has
// a cost. Otherwise a cost of 500 coins and 2 videos gives "500 coins or 2 videos", and a song
// sold for neither is a "gift".
std::string Price(const std::string& name) {
    const std::vector<FreeModeConfig>& songs = FreeMode::GetListSongConfig();
    const auto config = std::find_if(songs.begin(), songs.end(),
                                     [&name](const FreeModeConfig& c) { return c.nameSong == name; });
    if (config == songs.end()) return "-";
    if (FreeMode::IsOpenBegin(name)) return "open";
    const std::string coins = std::to_string(config->costSong) + " coins";
    const std::string videos =
        std::to_string(config->costSongAds) + (config->costSongAds == 1 ? " video" : " videos");
    if (config->IsForCoins() && config->IsForAds()) return coins + " or " + videos;
    if (config->IsForCoins()) return coins;
    if (config->IsForAds()) return videos;
    return "gift";
}

std::string Joined(const std::vector<std::string>& items) {
    // The dash keeps an empty list visible as a cell of its own in the table.
    if (items.empty()) return "-";
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ',';
        text += item;
    }
    return text;
}

}  // namespace

std::vector<CatalogueListing> CatalogueListing::Collect() {
    std::vector<std::string> weekLabels;
    int numbered = 0;
    int extra = 0;
    for (const StoryModeConfig& week : StoryMode::GetListSongConfig()) {
        // Mod weeks and ordinary weeks are counted apart, so the order ordinary, mod, ordinary
        // gives "1", "mod1", "2". Labels are stored by position in the story list, which the loop
        // over weeks below relies on.
        weekLabels.push_back(week.typeSong == TypeSong::Mod ? "mod" + std::to_string(++extra)
                                                            : std::to_string(++numbered));
    }
    std::vector<CatalogueListing> rows;
    for (SongListing& song : SongListing::Collect()) {
        CatalogueListing row;
        for (const int tab : FreeMode::GetIdTabsByNameSong(song.name))
            row.tabs.push_back(FreeMode::GetNameTab(tab));
        row.price = Price(song.name);
        row.duet = DuetMode::OpenedBy(song.name);
        const std::vector<StoryModeConfig>& weeks = StoryMode::GetListSongConfig();
        for (std::size_t w = 0; w < weeks.size(); ++w) {
            const std::vector<SongInfor>& inWeek = weeks[w].listSongStoryMode;
            // Each week adds its label at most once, even if it lists the song twice; a song in
            // several weeks collects them in story order.
            if (std::any_of(inWeek.begin(), inWeek.end(),
                            [&song](const SongInfor& s) { return s.nameSong == song.name; }))
                row.weeks.push_back(weekLabels[w]);
        }
        // Moved last, because the lookups above still read song.name.
        row.song = std::move(song);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CatalogueListing::Table(const std::vector<CatalogueListing>& songs) {
    std::vector<SongListing> files;
    for (const CatalogueListing& row : songs) files.push_back(row.song);
    std::vector<std::string> lines;
    std::istringstream base(SongListing::Table(files));
    for (std::string line; std::getline(base, line);) lines.push_back(line);

    // Each column starts with its title, so index 0 pairs with the first line of the base table,
    // its heading, and index i with the i-th song.
    std::vector<std::string> tabs{"tabs"};
    std::vector<std::string> prices{"price"};
    std::vector<std::string> weeks{"week"};
    std::vector<std::string> duets{"duet"};
    for (const CatalogueListing& row : songs) {
        tabs.push_back(Joined(row.tabs));
        prices.push_back(row.price);
        weeks.push_back(Joined(row.weeks));
        duets.push_back(row.duet);
    }
    const auto widest = [](const std::vector<std::string>& column) {
        std::size_t width = 0;
        for (const std::string& cell : column) width = std::max(width, cell.size());
        return width;
    };
    const std::size_t lineWidth = widest(lines);
    const std::size_t tabWidth = widest(tabs);
    const std::size_t priceWidth = widest(prices);
    const std::size_t weekWidth = widest(weeks);

    std::ostringstream out;
    // Stops at the shorter side, so a base line without a matching song, or the reverse, is left
    // out rather than read past the end.
    for (std::size_t i = 0; i < lines.size() && i < tabs.size(); ++i) {
        const auto pad = [](const std::string& cell, std::size_t width) {
            // The subtraction is unsigned and would wrap if a cell were longer than the width. It
            // cannot be, as each width is the longest cell of that same column, title included.
            // The duet column comes last and is not padded.
            return cell + std::string(width - cell.size(), ' ');
        };
        out << pad(lines[i], lineWidth) << "  " << pad(tabs[i], tabWidth) << "  "
            << pad(prices[i], priceWidth) << "  " << pad(weeks[i], weekWidth) << "  " << duets[i] << '\n';
    }
    return out.str();
}

}  // namespace Quavera::Data
