#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/ChartJson.h"

namespace Quavera::Json {

// Reads chart text into a Root. A chart is outside input, so every limit is checked while the text is read,
// before anything is built from it: the size first, then the nesting as each object or array opens (the
// reader holds no tree, so a 200,000-deep text costs one pass to the 65th level). Numbers are taken from
// their source text into Decimals, never rounded through a double; but the JSON parser underneath refuses a
// number past a double's range (about 1.8e308) before it hands over the text, so that is the widest a
// chart's number may be.
//
// Refused, with a message that names the value and the fault: text over kMaxBytes, empty text, text that
// is not JSON, a number past a double's range (1e400), a root that is not an object, no "song" object or no
// "notes" array in it, any listed member of the wrong JSON type (a string where a number belongs), a section
// that is not an object, a note entry that is not an array of at least 3 numbers, a "bpm" in "song" that is
// not a whole number from kMinBpm to kMaxBpm (0 makes an infinite step, a negative one a beat every frame),
// and a "speed" that is not finite and above 0. A missing "speed" reads as 1, with a warning.
class ChartReader {
public:
    // Our generated charts are tens of KiB; a chart's model takes about 10 bytes of memory per byte of text.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    // Charts nest 6 levels (root, song, notes, section, sectionNotes, entry); the rest is room for
    // "sectionLengths" and keys we do not read.
    static constexpr int kMaxDepth = 64;
    static constexpr std::int64_t kMinBpm = 1;
    static constexpr std::int64_t kMaxBpm = 1000;

    // The chart in `text`; nullopt with the fault in `error`. Warnings are logged after `what` (the file's
    // name). Never throws.
    static std::optional<Root> Read(std::string_view text, std::string_view what, std::string& error);

    // The bytes of the file at `path`; nullopt with the reason in `error` when it is missing, not a file,
    // unreadable or over kMaxBytes (asked of the file system before anything is read). Never throws.
    static std::optional<std::string> ReadFile(const std::string& path, std::string& error);
};

}  // namespace Quavera::Json
