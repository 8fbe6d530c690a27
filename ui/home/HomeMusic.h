#pragma once

namespace Quavera::UI {

// The home screen's music, looping; the loading screen starts it and the home screen keeps it going.
void StartHomeMusic();
// Seconds per beat of the home music, for what dances to it.
float HomeMusicBeat();

}  // namespace Quavera::UI
