/*
 * Command-line front end that lists the sound cues or writes them as WAV files under a given
 * folder. Both modes render the cues afresh, so the listed peak and length are measured ones. It
 * exits with 0 on success, 1 if a cue failed and 2 on wrong arguments.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/sfxgen/Cues.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  sfxgen --out DIR     renders every cue into DIR (the build's asset folder), checks each\n"
    "  sfxgen --list        prints the cues: name, file, peak, length, what it is\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--list" && argc == 2) {
        for (const Sfx::Cue& cue : Sfx::Cues()) {
            const Sfx::Buffer b = Sfx::RenderCue(cue);
            std::printf("%-20s %-34s %6.1f dBFS %5.2f s  %s\n", cue.name.c_str(), cue.file.c_str(),
                        Sfx::PeakDbfs(b), static_cast<double>(b.size()) / Sfx::kRate, cue.about.c_str());
        }
        return 0;
    }
    if (mode != "--out" || argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path out = argv[2];
    // A failed cue is counted and passed over, so one run reports all the bad ones before the exit
    // status tells the build.
    int failures = 0;
    for (const Sfx::Cue& cue : Sfx::Cues()) {
        const Sfx::Buffer b = Sfx::RenderCue(cue);
        const std::filesystem::path file = out / cue.file;
        // With an error code create_directories does not throw for a folder it cannot make; the
        // failure then shows up in WriteWav.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // A cue that clips or came out silent is a broken recipe: fail the build rather than ship it.
        if (Sfx::PeakDbfs(b) > -1.0 || Sfx::RmsDbfs(b) < -45.0) {
            std::cerr << "sfxgen: " << cue.name << " peaks at " << Sfx::PeakDbfs(b) << " dBFS, rms "
                      << Sfx::RmsDbfs(b) << " dBFS\n";
            ++failures;
            continue;
        }
        if (!Sfx::WriteWav(file.string(), b)) {
            std::cerr << "sfxgen: cannot write " << file << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
