#pragma once
#include <string>
#include <vector>

#include "content/SongListing.h"

namespace Quavera::Data {

// What --list-songs prints: each song of the song catalogue with its files (SongListing) and its place in
// the mode catalogues.
struct CatalogueListing {
    SongListing song;
    std::vector<std::string> tabs;   // free-mode tabs holding it, in tab order
    std::string price;               // "open", "300 coins", "3 videos", "300 coins or 3 videos", "gift";
                                     // "-" when free mode does not offer it
    std::vector<std::string> weeks;  // story weeks holding it, in catalogue order: "3" for the third
                                     // numbered week, "mod1" for the first extra one
    std::string duet;                // how duet mode opens it: "open", "500 coins", "3 videos",
                                     // "500 coins or 3 videos"; "-" when it is not a duet song

    static std::vector<CatalogueListing> Collect();
    // SongListing's table with the columns tabs, price, week and duet after it ("-" for none).
    static std::string Table(const std::vector<CatalogueListing>& songs);
};

}  // namespace Quavera::Data
