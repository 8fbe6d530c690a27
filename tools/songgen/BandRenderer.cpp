/*
 * Renders a time-ordered list of MIDI events to stereo float samples through FluidSynth.
 * RenderBand builds the settings, the synth and the loaded soundfont in that order, then
 * alternates two steps: Send passes on the events that are due, and the synth writes samples up to
 * the next event or the end. The position reached so far drives both steps, so events must be
 * sorted by frame. The two deleters let unique_ptr free the FluidSynth objects on each return
 * path.
 */
#include "tools/songgen/BandRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace Songgen {
namespace {

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// FluidSynth reports missing instruments of a bank at its default log levels; the build log has no use
// for them, but real errors still reach stderr.
void QuietLog(int level, const char* message, void*) {
    // FluidSynth numbers its levels from the gravest up, so this passes panics and errors and
    // drops warnings, info and debug.
    if (level <= FLUID_ERR) fprintf(stderr, "fluidsynth: %s\n", message);
}

// False only for a program the soundfont does not have.
bool Send(fluid_synth_t* synth, int sfont, const MidiEvent& e) {
    switch (e.type) {
        case MidiType::Program:
            // For a program event data2 carries the bank and data1 the program. The result of this
            // call is the one that can stop the render.
            return fluid_synth_program_select(synth, e.channel, sfont, e.data2, e.data1) == FLUID_OK;
        case MidiType::Control:
            fluid_synth_cc(synth, e.channel, e.data1, e.data2);
            break;
        // A note-off for a note the synth already let go of (voice stealing) is no fault.
        case MidiType::NoteOff:
            fluid_synth_noteoff(synth, e.channel, e.data1);
            break;
        case MidiType::NoteOn:
            fluid_synth_noteon(synth, e.channel, e.data1, e.data2);
            break;
    }
    return true;
}

}  // namespace

bool RenderBand(const std::vector<MidiEvent>& events, std::int64_t frames, const std::string& soundfont,
                StereoBuffer& out, std::string& error) {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, QuietLog, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        error = "cannot create FluidSynth settings";
        return false;
    }
    fluid_settings_t* s = settings.get();
    fluid_settings_setnum(s, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(s, "synth.threadsafe-api", 0);
    fluid_settings_setint(s, "synth.cpu-cores", 1);
    fluid_settings_setint(s, "synth.polyphony", 256);
    fluid_settings_setnum(s, "synth.gain", 0.5);
    fluid_settings_setint(s, "synth.reverb.active", 1);
    fluid_settings_setnum(s, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(s, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(s, "synth.reverb.width", 0.9);
    fluid_settings_setnum(s, "synth.reverb.level", 0.55);
    fluid_settings_setint(s, "synth.chorus.active", 1);
    fluid_settings_setint(s, "synth.chorus.nr", 3);
    fluid_settings_setnum(s, "synth.chorus.level", 1.2);
    fluid_settings_setnum(s, "synth.chorus.speed", 0.3);
    fluid_settings_setnum(s, "synth.chorus.depth", 8.0);
    // Declared after the settings, so it is destroyed before them; FluidSynth needs the settings
    // to outlive the synth.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(s));
    if (!synth) {
        error = "cannot create the FluidSynth synthesizer";
        return false;
    }
    const int sfont = fluid_synth_sfload(synth.get(), soundfont.c_str(), 1);
    if (sfont == FLUID_FAILED) {
        error = "cannot load the soundfont " + soundfont + " (Debian package fluid-soundfont-gm)";
        return false;
    }
    // A negative frame count becomes an empty buffer, and the loop below then does not run.
    out.Resize(static_cast<std::size_t>(std::max<std::int64_t>(0, frames)));
    std::int64_t done = 0;
    std::size_t next = 0;
    while (done < frames) {
        // Sends what is due at this position, in list order for equal frames. Afterwards the next
        // event lies beyond `done`, so the block below has at least one frame and the loop
        // advances. Events at or after `frames` are not sent.
        for (; next < events.size() && events[next].frame <= done; ++next) {
            if (!Send(synth.get(), sfont, events[next])) {
                error = "the soundfont has no program " + std::to_string(events[next].data1) + " in bank " +
                        std::to_string(events[next].data2);
                return false;
            }
        }
        std::int64_t until = frames;
        // With events at frames 0 and 10000 the blocks are 4096, 4096 and 1808 frames, so the
        // second event is sent exactly when `done` is 10000.
        if (next < events.size()) until = std::min(until, events[next].frame);
        // Blocks of at most 4096 frames keep FluidSynth's per-call work small.
        const int len = static_cast<int>(std::min<std::int64_t>(until - done, 4096));
        // Left and right go to separate arrays, hence an offset of 0 and a stride of 1 for each;
        // the pointers already include `done`.
        fluid_synth_write_float(synth.get(), len, out.left.data() + done, 0, 1, out.right.data() + done, 0,
                                1);
        done += len;
    }
    return true;
}

}  // namespace Songgen
