/*
 * Turns the command line into one of three jobs: checking scores, writing the song catalogue or
 * rendering one song. The arguments are first gathered into a map and a list of paths, and the job
 * is picked afterwards, so options may come in any order, except that --check takes everything
 * after it. If options of several jobs are given, checking wins over the catalogue, and the
 * catalogue over rendering. The exit code is 0 on success, 1 when the job reports errors and 2
 * when the command line cannot be used.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "tools/songgen/Catalogue.h"
#include "tools/songgen/ScoreReader.h"
#include "tools/songgen/SongGen.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  songgen --score FILE.score --out DIR [--meta FILE] [--stems DIR] [--soundfont FILE.sf2]\n"
    "      renders one song: DIR/NAME.ogg and its Easy, Normal and Hard charts, then checks them;\n"
    "      a score marked 'loop' is music alone: only DIR/NAME.ogg\n"
    "  songgen --catalogue songs.list --meta-dir DIR --out songs.json [--base songs.json]\n"
    "      writes the song catalogue from the list and each song's meta file\n"
    "  songgen --check FILE.score...\n"
    "      only reads the scores and reports their errors\n";

int Fail(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::cerr << e << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    std::vector<std::string> checks;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the rest of argv as paths, even words that start with "--": "--check a.score --out
        // x" gives the three paths a.score, --out and x.
        if (arg == "--check") {
            while (i + 1 < argc) checks.push_back(argv[++i]);
            // The value is not read; the key alone selects the job below.
            args["--check"] = "";
        } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
            // The next word is the value whatever it looks like, and a repeated option keeps its
            // last value.
            args[arg] = argv[++i];
        } else {
            // Reached by a bare word and by an option with nothing after it.
            std::cerr << "songgen: unexpected '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (args.count("--check")) {
        std::vector<std::string> errors;
        // Errors are collected over the whole list before reporting, so one bad score does not
        // hide those in the next.
        for (const std::string& path : checks) {
            const Songgen::ScoreReadResult r = Songgen::ReadScoreFile(path);
            errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        }
        return errors.empty() ? 0 : Fail(errors);
    }
    if (args.count("--catalogue")) {
        if (!args.count("--meta-dir") || !args.count("--out")) {
            std::cerr << kUsage;
            return 2;
        }
        std::vector<std::string> errors;
        const std::string base = args.count("--base") ? args["--base"] : "";
        if (!Songgen::WriteCatalogue(args["--catalogue"], args["--meta-dir"], base, args["--out"], errors))
            return Fail(errors);
        return 0;
    }
    if (!args.count("--score") || !args.count("--out")) {
        std::cerr << kUsage;
        return 2;
    }
    Songgen::GenerateOptions options;
    options.scorePath = args["--score"];
    options.outDir = args["--out"];
    // Copied only when given, so the defaults in GenerateOptions, such as the soundfont, otherwise
    // stand.
    if (args.count("--meta")) options.metaPath = args["--meta"];
    if (args.count("--stems")) options.stemsDir = args["--stems"];
    if (args.count("--soundfont")) options.soundfont = args["--soundfont"];
    const auto start = std::chrono::steady_clock::now();
    const Songgen::GenerateResult result = Songgen::GenerateSong(options);
    if (!result.ok) return Fail(result.errors);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Songgen::SongMeta& m = result.meta;
    if (result.loop) {
        std::printf("%s: %d bpm, a loop of %.2f s; %.1f s to make\n", m.name.c_str(), m.bpm, m.lengthSeconds,
                    seconds);
        return 0;
    }
    std::printf(
        "%s: %d bpm, %.1f s; player notes easy %d, normal %d, hard %d; opponent %d/%d/%d; %.1f s to make\n",
        m.name.c_str(), m.bpm, m.lengthSeconds, m.playerNotes[0], m.playerNotes[1], m.playerNotes[2],
        m.bossNotes[0], m.bossNotes[1], m.bossNotes[2], seconds);
    return 0;
}
