#include "services/SoundMusicManager.h"

namespace Quavera::Services {

void SoundMusicManager::Cue(SoundCue) {}

}  // namespace Quavera::Services
