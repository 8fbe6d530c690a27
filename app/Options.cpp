/*
 * Turns the command line into an Options value, or into one line saying what is wrong with it.
 * ParseOptions walks the arguments once, checks each value with a small parser as it meets it, and
 * leaves the rules between options to CheckSongRun at the end. ParseSetting splits KEY=VALUE and
 * checks it against the table of stored keys when the key is in it, else goes by the spelling.
 * Nothing here touches the profile until ApplySettings is called with the collected settings.
 * Failing parsers may leave their output half filled, so a result counts only after success.
 */
#include "app/Options.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdk/TestAdNetwork.h"
#include "platform/store/KeyValueStore.h"
#include "profile/StoredKeys.h"

namespace {

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12a" ends early and fails the comparison with the end. A sign, a leading space and an empty
// text fail too, and a number too large for 64 bits comes back in ec. The output may already hold
// 12 when "12a" is refused.
bool ParseUnsigned(std::string_view text, uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    // Splits at the first 'x', so "1080x1920" gives 1080 and 1920. A second 'x' stays in the right
    // half, where ParseUnsigned refuses it.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
    // Smaller than a thumbnail or larger than 8K is a typo.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's numbers as
    // they were. The range check above also makes the narrowing to int exact.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool ParseSeconds(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars reads "inf" and "nan" as numbers, hence the isfinite test. An exponent is
    // accepted, so "1e3" is 1000 seconds. The upper limit is ten hours, and both 0 and 36000 pass.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 && out <= 36000;
}

// START-END in seconds, the end after the start by at least a second: a shorter loop has no bar in it.
bool ParseStretch(std::string_view text, std::pair<double, double>& out) {
    // The first dash is the separator, so "12.5-30" gives 12.5 and 30. A negative start such as
    // "-5-10" leaves an empty left half and is refused.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    if (!ParseSeconds(text.substr(0, dash), out.first) || !ParseSeconds(text.substr(dash + 1), out.second))
        return false;
    // Also refuses a reversed stretch, since its difference is negative: "30-12.5" gives -17.5.
    // Exactly one second passes.
    return out.second - out.first >= 1;
}

// The options go together only in the ways the usage shows.
bool CheckSongRun(const Options& o, std::string& error) {
    // The checks run from top to bottom and the first one that fails gives the message, so their
    // order decides what the person reads when several rules are broken at once.
    if (!o.song.empty() && !o.chart.empty()) {
        error = "--song and --chart name two songs; give one";
        return false;
    }
    // The spelling is exact, capital letter included: "easy" is refused. An empty difficulty means
    // the option was left out.
    if (!o.difficulty.empty() && o.difficulty != "Easy" && o.difficulty != "Normal" && o.difficulty != "Hard") {
        error = "--difficulty wants Easy, Normal or Hard, not '" + o.difficulty + "'";
        return false;
    }
    if (o.duet && o.song.empty()) {
        error = "--mode duet goes with --song";
        return false;
    }
    // Comes before the check that --difficulty has a song, and after the one that duet has a song,
    // so at this point duet is known to have one.
    if (o.duet && !o.difficulty.empty()) {
        error = "--difficulty goes without --mode duet: a duet song plays its Easy chart";
        return false;
    }
    if (!o.difficulty.empty() && o.song.empty()) {
        error = "--difficulty goes with --song";
        return false;
    }
    if (!o.music.empty() && o.chart.empty()) {
        error = "--music goes with --chart";
        return false;
    }
    // A replay brings its own song and presses, so whatever would choose or play notes a second
    // time is refused. --music and --practice need no mention: each requires --chart or --song,
    // which are refused here.
    if (!o.replay.empty() && (!o.song.empty() || !o.chart.empty() || o.duet || !o.difficulty.empty() ||
                              o.autoplay || !o.taps.empty() || !o.script.empty())) {
        error = "--replay plays the song, options and presses it recorded; give it alone (with --judgements)";
        return false;
    }
    if (o.autoplay && !o.taps.empty()) {
        error = "--autoplay and --taps both play the notes; give one";
        return false;
    }
    // songRun() is also true for a replay, which is why --judgements passes with --replay.
    // --autoplay and --taps with a replay have been turned away above.
    if (!o.songRun() && (o.autoplay || !o.taps.empty() || !o.judgements.empty())) {
        error = "--autoplay, --taps and --judgements go with --song or --chart";
        return false;
    }
    if (o.practice && (o.song.empty() || o.duet)) {
        error = "--practice goes with --song (not in duet mode)";
        return false;
    }
    // speedGiven is tested rather than the value, since "--speed 1" equals the default and would
    // otherwise go unnoticed. atGiven does the same for "--at 0".
    if (o.speedGiven && !o.practice) {
        error = "--speed goes with --practice";
        return false;
    }
    if (o.atGiven && o.screenshot.empty()) {
        error = "--at goes with --screenshot";
        return false;
    }
    if (!o.script.empty() && !o.screenshot.empty()) {
        error = "--screenshot goes without --script; take it with a screenshot step";
        return false;
    }
    return true;
}

}  // namespace

namespace {

// "0", "2147483647", "0.5": a range's end as the person typing --set would write it.
std::string Shown(double value) {
    // Whole values go through long long, because %g keeps six significant digits and would show
    // 2147483647 as 2.14748e+09. The 1e15 limit keeps the cast within long long; larger values,
    // such as FLT_MAX, fall through to %g.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// VALUE as the type and within the range the game reads `entry` with; false with `error` otherwise.
bool ParseKnown(const StoredKey& entry, std::string_view key, std::string_view value, StoredSetting& out,
                std::string& error) {
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    // The two halves of a refusal, with the expected kind of value put between them: "--set KEY:
    // KEY is " + "a count from 0 to 2147483647" + ", not -5".
    const std::string refused = "--set " + std::string(key) + ": " + std::string(key) + " is ";
    const std::string given = ", not " + std::string(value);
    switch (entry.type) {
        case StoredKey::Type::Int: {
            long long whole = 0;
            const auto [at, ec] = std::from_chars(begin, end, whole);
            // Read as long long so that a value just past the int range is still a number to
            // compare with the entry's limits. For digits beyond even long long, from_chars still
            // reaches the end of the text, and only ec tells that it failed.
            if (value.empty() || at != end || ec != std::errc() || whole < entry.min || whole > entry.max) {
                error = refused + (entry.min == 0 && entry.max == INT32_MAX ? "a count" : "a whole number") +
                        " from " + Shown(entry.min) + " to " + Shown(entry.max) + given;
                return false;
            }
            out.value = static_cast<int>(whole);
            return true;
        }
        case StoredKey::Type::Bool:
            if (value != "0" && value != "1" && value != "false" && value != "true") {
                error = refused + "a switch, 1 or 0 (true or false)" + given;
                return false;
            }
            // A switch is stored as an int, so "true" and "1" end up as the same stored value.
            out.value = value == "1" || value == "true" ? 1 : 0;
            return true;
        case StoredKey::Type::Float: {
            double number = 0;
            // Checked as a double against the entry's limits first and narrowed to float only
            // after passing, so an oversized value is refused instead of being converted.
            const auto [at, ec] = std::from_chars(begin, end, number);
            if (value.empty() || at != end || ec != std::errc() || !std::isfinite(number) || number < entry.min ||
                number > entry.max) {
                error = refused +
                        (entry.max == FLT_MAX && entry.min == -FLT_MAX
                             ? std::string("a finite number")
                             : "a number from " + Shown(entry.min) + " to " +
                                   (entry.max == FLT_MAX ? std::string("any") : Shown(entry.max))) +
                        given;
                return false;
            }
            out.value = static_cast<float>(number);
            return true;
        }
        case StoredKey::Type::Text: {
            // An entry without a list of choices takes any text, an empty one included.
            if (entry.choices.empty()) {
                out.value = std::string(value);
                return true;
            }
            std::string listed;
            // The choices are one text separated by '|'. Each turn cuts off the first and compares
            // it exactly; the last has no bar after it, so substr takes all that is left and rest
            // becomes empty, which ends the loop.
            for (std::string_view rest = entry.choices; !rest.empty();) {
                const auto bar = rest.find('|');
                const std::string_view choice = rest.substr(0, bar);
                if (choice == value) {
                    out.value = std::string(value);
                    return true;
                }
                // Builds the list for the message while searching: "a|b|c" becomes "a", then "a,
                // b", then "a, b or c". It is used only when no choice matched.
                listed += (listed.empty() ? "" : bar == std::string_view::npos ? " or " : ", ") + std::string(choice);
                rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
            }
            error = refused + "one of " + listed + given;
            return false;
        }
    }
    return false;
}

// A key the game does not read is stored by the value's spelling: a whole number as an int, a decimal
// number as a float, anything else as text.
bool ParseUnknown(std::string_view key, std::string_view value, StoredSetting& out, std::string& error) {
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    long long whole = 0;
    // The empty test matters here: for an empty value from_chars stops at once with at equal to
    // end and an error in ec, which would be reported as a number out of range. Empty values go on
    // to be stored as text instead.
    if (const auto [at, ec] = std::from_chars(begin, end, whole); !value.empty() && at == end) {
        // Reached only when the whole text has the form of a whole number, so 2147483648 is an
        // error here and never gets to the float branch, where it would lose digits.
        if (ec != std::errc() || whole < INT32_MIN || whole > INT32_MAX) {
            error = "--set " + std::string(key) + ": " + std::string(value) + " is outside the 32-bit whole numbers";
            return false;
        }
        out.value = static_cast<int>(whole);
        return true;
    }
    double number = 0;
    // Takes what the whole-number reading left over: "0.5", and also "1e3", which becomes the
    // float 1000. Values a float can't hold, such as "1e39", and the words "inf" and "nan" fail
    // the conditions and are kept as text.
    if (const auto [at, ec] = std::from_chars(begin, end, number); !value.empty() && at == end && ec == std::errc() &&
                                                                    std::isfinite(number) && std::abs(number) <= FLT_MAX) {
        out.value = static_cast<float>(number);
        return true;
    }
    out.value = std::string(value);
    return true;
}

}  // namespace

bool ParseSetting(std::string_view text, StoredSetting& out, std::string& error) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--set wants KEY=VALUE, not '" + std::string(text) + "'";
        return false;
    }
    // Only the first '=' separates, so a value may contain more of them: "A=b=c" is the key A with
    // the value "b=c". The value may be empty; the key may not.
    const std::string_view key = text.substr(0, equals), value = text.substr(equals + 1);
    if (key.empty()) {
        error = "--set wants a key before '='";
        return false;
    }
    // The bytes are taken as unsigned char because a signed char makes the bytes of non-ASCII
    // UTF-8 letters negative, and they would then count as below 0x20 and be refused.
    if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        error = "--set: the key has a control character";
        return false;
    }
    out.key = key;
    // Refused rather than clamped or stored by its spelling: --set is for tests and support, and a value the
    // game would read as another, or not at all, is a typo the person typing it should see before the
    // profile is written.
    const StoredKey* entry = StoredKeys::Find(key);
    // ParseOptions turns a false here into a warning, not an error, so that an unknown key is
    // stored but the person hears of it.
    out.known = entry != nullptr;
    return entry ? ParseKnown(*entry, key, value, out, error) : ParseUnknown(key, value, out, error);
}

void ApplySettings(const std::vector<StoredSetting>& settings, Engine::KeyValueStore& store) {
    for (const StoredSetting& s : settings) {
        // Picks the store's setter by the type the variant holds. ParseSetting chose that type, so
        // it also decides how the value is stored. With int and float ruled out, the last get
        // can't throw.
        if (const int* i = std::get_if<int>(&s.value)) store.SetInt(s.key, *i);
        else if (const float* f = std::get_if<float>(&s.value)) store.SetFloat(s.key, *f);
        else store.SetString(s.key, std::get<std::string>(s.value));
    }
}

// The ranges and defaults in this text are written by hand. A limit changed in ParseSize,
// ParseSeconds, ParseStretch or the --speed check has to be changed here and in its error message
// too.
const char* Usage() {
    return "usage: quavera [options]\n"
           "  --headless              run without a window or sound, on the virtual clock (1/60 s steps); with\n"
           "                          neither a song nor a script it stops after 600 s of game time\n"
           "  --seed N                seed of the game's random sources (default: the clock, 1 headless)\n"
           "  --data-dir DIR          folder of the profile and log (default ~/.local/share/quavera)\n"
           "  --size WxH              window size (default 540x960), or the render size of a headless run or\n"
           "                          screenshot (default 1080x1920); each side from 64 to 8192\n"
           "  --screenshot FILE       write the frame at --at seconds to FILE as PNG, then exit (a song run\n"
           "                          goes on to its end)\n"
           "  --at SECONDS            virtual time of the screenshot, 0 to 36000 (default 0); needs --screenshot\n"
           "  --list-songs            list the songs: id, name, bpm, length, difficulties, tabs, price, week, duet\n"
           "  --song NAME             play that song of the catalogue (the name in any case), then print the\n"
           "                          result as one JSON line\n"
           "  --mode duet             with --song: play it in duet mode (two singers catch the notes)\n"
           "  --difficulty LEVEL      the chart of --song: Easy, Normal (default) or Hard\n"
           "  --chart FILE            play a chart file without the catalogue\n"
           "  --music FILE            the music of --chart (OGG or WAV); default: silence until 2 s after its\n"
           "                          last note\n"
           "  --autoplay              the developer auto-play hits every note of the player\n"
           "  --taps FILE             presses to play: a JSON array of [time_ms, lane, \"down\"|\"up\"]\n"
           "  --judgements FILE       write every judged note of the player to FILE as a JSON array\n"
           "  --practice START-END    with --song: loop that stretch (seconds, e.g. 12.5-30), with no heart\n"
           "                          spent and no score kept; headless it plays twice\n"
           "  --speed FACTOR          the speed of --practice, 0.5 to 1 (default 1), the pitch kept\n"
           "  --replay FILE           play a kept replay (DATA/replays) again headless; the result line adds\n"
           "                          first_mismatch, null when every judgement matches the recording\n"
           "  --script FILE           run the JSON array of steps in FILE (see the README), then print the\n"
           "                          result as one JSON line; exit 0 when every step passed, else 1\n"
           "  --ads SCRIPT            what the test ads do: complete, refuse, unavailable, manual, or per kind\n"
           "                          KIND=WHAT,... (see the README), e.g. rewarded=complete,consent=denied\n"
           "  --set KEY=VALUE         write a stored value before the game starts (repeatable); a key the game\n"
           "                          reads takes only a value of its type and range\n"
           "  --clock MOMENT          start the device clock at MOMENT, 2026-12-31T23:59:00Z or with an offset\n"
           "                          (+02:00); it runs on with the game\n"
           "  --services WHERE        the servers: local (DATA/services-local.json, as tools/testserver\n"
           "                          writes it), off, or a settings FILE; default DATA/services.json if any\n"
           "  --help                  show this help\n"
           "  --version               show the version\n";
}

std::string DefaultDataDir() {
    // Only an absolute XDG_DATA_HOME counts; a relative or empty one is passed over in favour of
    // HOME. With neither, the folder is relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/quavera";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quavera";
    return ".quavera";
}

// Starts at 1 because argv[0] is the program. Options given twice keep the later value, except
// --set, which collects all of them in order. --help and --version only set a flag, so a mistake
// elsewhere on the line is still an error.
ParseResult ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves the loop's own index past it, so it isn't read as an
        // option again. It takes that argument whatever it looks like: "--song --autoplay" asks
        // for a song named "--autoplay".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--list-songs") {
            o.listSongs = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return ParseResult::Error;
            if (!ParseUnsigned(v, seed)) {
                error = "--seed wants a whole number, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = "--data-dir wants a folder";
                return ParseResult::Error;
            }
            o.dataDir = v;
        } else if (arg == "--size") {
            if (!value(v)) return ParseResult::Error;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT between 64 and 8192, e.g. 1080x1920, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = "--screenshot wants a file name";
                return ParseResult::Error;
            }
            o.screenshot = v;
        } else if (arg == "--at") {
            if (!value(v)) return ParseResult::Error;
            o.atGiven = true;
            if (!ParseSeconds(v, o.at)) {
                error = "--at wants seconds from 0 to 36000, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--practice") {
            if (!value(v)) return ParseResult::Error;
            std::pair<double, double> stretch;
            if (!ParseStretch(v, stretch)) {
                error = "--practice wants START-END in seconds, the end at least 1 s after the start, not '" +
                        std::string(v) + "'";
                return ParseResult::Error;
            }
            o.practice = stretch;
        } else if (arg == "--speed") {
            if (!value(v)) return ParseResult::Error;
            o.speedGiven = true;
            // ParseSeconds serves here as a check for a plain finite number; the limits of the
            // factor are then narrower than its own.
            if (!ParseSeconds(v, o.speed) || o.speed < 0.5 || o.speed > 1) {
                error = "--speed wants a factor from 0.5 to 1, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--script") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = "--script wants a file name";
                return ParseResult::Error;
            }
            o.script = v;
        } else if (arg == "--ads") {
            if (!value(v)) return ParseResult::Error;
            // Run only to check the text, so that a mistake shows up before the game starts; what
            // is kept is the text itself.
            if (!Engine::TestAdNetwork::ParseScript(v, {}, error)) return ParseResult::Error;
            o.ads = v;
        } else if (arg == "--services") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = "--services wants local, off or a settings file";
                return ParseResult::Error;
            }
            o.services = v;
        } else if (arg == "--set") {
            if (!value(v)) return ParseResult::Error;
            StoredSetting setting;
            if (!ParseSetting(v, setting, error)) return ParseResult::Error;
            if (!setting.known)
                o.warnings.push_back("--set " + setting.key + ": the game reads no such key; stored as given");
            o.settings.push_back(std::move(setting));
        } else if (arg == "--clock") {
            if (!value(v)) return ParseResult::Error;
            ClockStart start;
            if (!ParseClockStart(v, start, error)) return ParseResult::Error;
            o.clock = start;
        } else if (arg == "--mode") {
            if (!value(v)) return ParseResult::Error;
            if (v != "duet") {
                error = "--mode wants duet, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
            o.duet = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--song" || arg == "--difficulty" || arg == "--chart" || arg == "--music" ||
                   arg == "--taps" || arg == "--judgements" || arg == "--replay") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = std::string(arg) + " wants a value";
                return ParseResult::Error;
            }
            // The last branch catches whatever the earlier ones don't name. An option added to the
            // condition above but not to this chain would land in judgements.
            std::string& field = arg == "--song"         ? o.song
                                 : arg == "--difficulty" ? o.difficulty
                                 : arg == "--chart"      ? o.chart
                                 : arg == "--music"      ? o.music
                                 : arg == "--taps"       ? o.taps
                                 : arg == "--replay"     ? o.replay
                                                         : o.judgements;
            field = v;
            // A replay runs headless whether or not --headless was given, which also puts it on
            // the virtual clock.
            if (arg == "--replay") o.headless = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return ParseResult::Error;
        }
    }
    // Checked after the whole line has been read, so the order in which the options were typed
    // makes no difference.
    return CheckSongRun(o, error) ? ParseResult::Run : ParseResult::Error;
}
