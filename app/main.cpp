/*
 * Parses the command line, then takes the first case that applies: a parse error, help, version,
 * the song table, or the game. Help therefore wins over version when both are given, and the game
 * starts only when none of the others ended the run.
 */
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "state/CatalogueListing.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (ParseOptions(argc, argv, options, error) == ParseResult::Error) {
        std::fprintf(stderr, "quavera: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    for (const std::string& warning : options.warnings) std::fprintf(stderr, "quavera: warning: %s\n", warning.c_str());
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quavera %s\n", QUAVERA_VERSION);
        return 0;
    }
    if (options.listSongs) {
        const auto rows = Quavera::Data::CatalogueListing::Collect();
        std::fputs(Quavera::Data::CatalogueListing::Table(rows).c_str(), stdout);
        // An empty catalogue still prints its table but exits with 1.
        return rows.empty() ? 1 : 0;
    }
    return RunGame(options);
}
