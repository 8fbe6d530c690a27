#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/ResourceAsset.h"
#include "platform/engine/Math.h"
#include "content/CatalogueLoader.h"

namespace Quavera::Data {

// One picture of a stage, drawn as a sprite on the stage camera's layer. Members of a layer entry, in file
// order:
//   name          what the layer is ("sky", "back", "mid", "floor", "front"); only for the log
//   image         SVG under the asset folder, e.g. "art/stages/arcade/sky.svg"; required, must exist
//   size          [width, height] in world units the image is stretched to; required, both > 0
//   position      [x, y] world units, the centre of the image when the camera is at (0, 0); default [0, 0]
//   parallax      how much of the camera's movement the layer follows, 0..2: 0 stays fixed to the camera
//                 (a far sky), 1 moves with the world (the floor the characters stand on), above 1 moves
//                 faster than the world (a foreground); default 1
//   sortingOrder  draw order among the stage's sprites, higher on top; the characters draw at 10..30, so
//                 layers behind them use less than 10; default 0
struct StageLayer {
    std::string name;
    std::string image;
    Engine::Vec2 size;
    Engine::Vec2 position;
    float parallax = 1;
    int sortingOrder = 0;
};

// A stage: its name and its layers in file order (back to front by convention; sortingOrder decides).
struct StageConfig {
    std::string name;
    std::vector<StageLayer> layers;

    bool empty() const { return layers.empty(); }

    // The stage the song plays on (songId: its name in assets/songs/songs.list, e.g. "midnight-arcade");
    // the catalogue's default stage when the song has none; an empty stage, with a warning, when there
    // is no default either.
    static const StageConfig& ForSong(const std::string& songId);
    // The stage of that name; nullptr when there is none.
    static const StageConfig* Find(const std::string& name);
};

// The stage catalogue, assets/data/stages.json:
//   {"defaultStage": "arcade",
//    "listStage": [{"nameStage": "arcade", "layers": [StageLayer, ...]}, ...],
//    "songStage": {"midnight-arcade": "arcade", ...}}
// A stage whose name breaks the name rules or repeats an earlier one is skipped; a layer with a member
// missing or of the wrong kind, a size that is not positive, a parallax outside 0..2 or an image that is not
// a file of the assets is skipped, and a stage left without layers is skipped too. A song naming a stage
// that is not there is dropped (it gets the default), and a defaultStage that names no stage leaves the
// catalogue without a default. Each of these is a problem in the report.
class StageCatalogue {
public:
    std::vector<StageConfig> stages;
    std::map<std::string, std::string, std::less<>> songStage;  // song name -> stage name
    std::string defaultStage;                                    // empty: none

    static ResourceAsset<StageCatalogue> asset;  // "data/stages"

    const StageConfig* Find(const std::string& name) const;  // nullptr when there is none
    // As StageConfig::ForSong, over this catalogue.
    const StageConfig& ForSong(const std::string& songId) const;

    // The catalogue from its checked root, as the catalogue loader hands it over.
    static std::shared_ptr<const StageCatalogue> Read(const nlohmann::json& root, CatalogueReport& report);
};

}  // namespace Quavera::Data
