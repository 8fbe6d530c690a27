#pragma once
#include <string>

namespace Engine {
class World;
}

namespace Quavera {

// The ads for the whole run: the stand-in networks and consent form scripted by `adsScript` (--ads; empty:
// videos watched, nothing else filling, no consent needed headless; everything by hand in a window), the
// settings from the data folder, the managers, the facade and ActionHelper's gateway.
void WireAds(Engine::World& world, const std::string& adsScript, bool headless, const std::string& dataDir);

// What --ads starts from before its own text: the defaults above.
std::string DefaultAdsScript(bool headless);

}  // namespace Quavera
