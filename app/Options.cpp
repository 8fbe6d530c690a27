#include "app/Options.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/store/KeyValueStore.h"
#include "profile/VariableSystem.h"

namespace {

bool ParseUnsigned(std::string_view text, uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
    // Smaller than a thumbnail or larger than 8K is a typo.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool ParseSeconds(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 && out <= 36000;
}

// The options of a song run go together only in the ways the usage shows.
bool CheckSongRun(const Options& o, std::string& error) {
    if (!o.song.empty() && !o.chart.empty()) {
        error = "--song and --chart name two songs; give one";
        return false;
    }
    if (!o.difficulty.empty() && o.difficulty != "Easy" && o.difficulty != "Normal" && o.difficulty != "Hard") {
        error = "--difficulty wants Easy, Normal or Hard, not '" + o.difficulty + "'";
        return false;
    }
    if (o.duet && o.song.empty()) {
        error = "--mode duet goes with --song";
        return false;
    }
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
    if (o.autoplay && !o.taps.empty()) {
        error = "--autoplay and --taps both play the notes; give one";
        return false;
    }
    if (!o.songRun() && (o.autoplay || !o.taps.empty() || !o.judgements.empty())) {
        error = "--autoplay, --taps and --judgements go with --song or --chart";
        return false;
    }
    if (!o.script.empty() && !o.screenshot.empty()) {
        error = "--screenshot goes without --script; take it with a screenshot step";
        return false;
    }
    return true;
}

}  // namespace

bool ParseSetting(std::string_view text, StoredSetting& out, std::string& error) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--set wants KEY=VALUE, not '" + std::string(text) + "'";
        return false;
    }
    const std::string_view key = text.substr(0, equals), value = text.substr(equals + 1);
    if (key.empty()) {
        error = "--set wants a key before '='";
        return false;
    }
    if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        error = "--set: the key has a control character";
        return false;
    }
    out.key = key;
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    // Refused rather than clamped: --set is for tests and support, and a count the game would read as another
    // number is a typo that the person typing it should see before the profile is written.
    if (VariableSystem::IsBalanceKey(key)) {
        int count = -1;
        const auto [at, ec] = std::from_chars(begin, end, count);
        if (value.empty() || at != end || ec != std::errc() || count < 0) {
            error = "--set " + std::string(key) + ": " + std::string(key) +
                    " is a count from 0 to 2147483647, not " + std::string(value);
            return false;
        }
    }
    long long whole = 0;
    if (const auto [at, ec] = std::from_chars(begin, end, whole); !value.empty() && at == end) {
        if (ec != std::errc() || whole < INT32_MIN || whole > INT32_MAX) {
            error = "--set " + std::string(key) + ": " + std::string(value) + " is outside the 32-bit whole numbers";
            return false;
        }
        out.value = static_cast<int>(whole);
        return true;
    }
    double number = 0;
    if (const auto [at, ec] = std::from_chars(begin, end, number); !value.empty() && at == end && ec == std::errc() &&
                                                                    std::isfinite(number) && std::abs(number) <= FLT_MAX) {
        out.value = static_cast<float>(number);
        return true;
    }
    out.value = std::string(value);
    return true;
}

void ApplySettings(const std::vector<StoredSetting>& settings, Engine::KeyValueStore& store) {
    for (const StoredSetting& s : settings) {
        if (const int* i = std::get_if<int>(&s.value)) store.SetInt(s.key, *i);
        else if (const float* f = std::get_if<float>(&s.value)) store.SetFloat(s.key, *f);
        else store.SetString(s.key, std::get<std::string>(s.value));
    }
}

const char* Usage() {
    return "usage: quavera [options]\n"
           "  --headless              run without a window or sound, on the virtual clock (1/60 s steps)\n"
           "  --seed N                seed of the game's random sources\n"
           "  --data-dir DIR          folder of the profile and log (default ~/.local/share/quavera)\n"
           "  --size WxH              render size of a headless run (default 1080x1920)\n"
           "  --screenshot FILE       write the frame at --at seconds to FILE as PNG, then exit (a song run\n"
           "                          goes on to its end)\n"
           "  --at SECONDS            virtual time of the screenshot (default 0)\n"
           "  --song NAME             play that song (--difficulty Easy|Normal|Hard); headless with --autoplay\n"
           "                          or --taps, it ends with the result as one JSON line\n"
           "  --mode duet             with --song: play it in duet mode (two singers catch the notes)\n"
           "  --script FILE           run the JSON array of steps in FILE (see the README), then print the\n"
           "                          result as one JSON line; exit 0 when every step passed, else 1\n"
           "  --ads MODE              what the test ads do: complete (headless default), refuse, unavailable\n"
           "  --set KEY=VALUE         write a stored value before the game starts (repeatable)\n"
           "  --list-songs            list the songs: id, name, bpm, length, difficulties, tabs, price, week, duet\n"
           "  --help                  show this help\n"
           "  --version               show the version\n";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/quavera";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quavera";
    return ".quavera";
}

ParseResult ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
            if (!ParseSeconds(v, o.at)) {
                error = "--at wants seconds from 0 to 36000, not '" + std::string(v) + "'";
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
            if (v != "complete" && v != "refuse" && v != "unavailable") {
                error = "--ads wants complete, refuse or unavailable, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
            o.ads = v;
        } else if (arg == "--set") {
            if (!value(v)) return ParseResult::Error;
            StoredSetting setting;
            if (!ParseSetting(v, setting, error)) return ParseResult::Error;
            o.settings.push_back(std::move(setting));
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
                   arg == "--taps" || arg == "--judgements") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = std::string(arg) + " wants a value";
                return ParseResult::Error;
            }
            std::string& field = arg == "--song"         ? o.song
                                 : arg == "--difficulty" ? o.difficulty
                                 : arg == "--chart"      ? o.chart
                                 : arg == "--music"      ? o.music
                                 : arg == "--taps"       ? o.taps
                                                         : o.judgements;
            field = v;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return ParseResult::Error;
        }
    }
    return CheckSongRun(o, error) ? ParseResult::Run : ParseResult::Error;
}
