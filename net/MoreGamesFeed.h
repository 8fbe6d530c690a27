#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Quavera::TavNetWork {

// The cross-promotion feed: <moregames><app><link/><icon/><name/></app>...</moregames>; only the inner
// text of the three children is read. A document with a DOCTYPE (and so any DTD or entity of its own) is
// refused, as is one nested deeper than 8 elements. At most 100 apps are read; an app missing a child, with
// a text over 2 KiB, with a link or icon that is not a safe https URL, or linking to this game is skipped,
// so the three lists stay index-aligned.
struct MoreGamesFeed {
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxApps = 100;
    static constexpr size_t kMaxText = 2048;

    enum class Result { Loaded, Empty, NoApps, Refused };
    std::vector<std::string> links, icons, names;

    // Empty: the text is empty or "Page not found". NoApps: no /moregames/app, or none that reads.
    Result Parse(std::string_view text, std::string_view ownPackageId);
};

}  // namespace Quavera::TavNetWork
