/*
 * Reads the stage catalogue from JSON and answers which stage a song plays on.
 * StageCatalogue::Read builds the stages through ReadStage and ReadLayer, which drop a faulty
 * entry with a problem in the report and let the rest load, and then checks the default and the
 * song links against the stages that were kept. The static StageConfig look-ups go through the
 * lazily loaded asset, so the first of them triggers the read. The references and pointers they
 * return point into that catalogue or to one shared empty stage.
 */
#include "content/StageConfig.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Quavera::Data {
namespace {

// A parallax past 2 would slide a layer more than twice the camera's swing; no stage needs that.
constexpr float kMaxParallax = 2;

// Static, so the reference ForSong returns stays valid after the call.
const StageConfig& Empty() {
    static const StageConfig none;
    return none;
}

// [x, y] of numbers that fit a float; nullopt otherwise.
std::optional<Engine::Vec2> ReadPair(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const std::optional<float> x = Engine::JsonNumber::Get<float>(value[0]);
    const std::optional<float> y = Engine::JsonNumber::Get<float>(value[1]);
    if (!x || !y) return std::nullopt;
    return Engine::Vec2{*x, *y};
}

// Returns at the first fault, so a layer yields at most one problem. An absent position, parallax
// or sortingOrder keeps the StageLayer default, but one that is present and wrong drops the whole
// layer.
std::optional<StageLayer> ReadLayer(const nlohmann::json& entry, const std::string& where,
                                    CatalogueReport& report) {
    if (!entry.is_object()) {
        report.Problem(where, ": is ", entry.type_name(), ", not a layer; skipped");
        return std::nullopt;
    }
    StageLayer layer;
    // A missing or non-string name is no fault, since it only makes the messages clearer.
    if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
        layer.name = name->get<std::string>();
    // Messages then read like: listStage[0] "arcade" layers[2] sky.
    const std::string at = layer.name.empty() ? where : where + " " + layer.name;

    const auto image = entry.find("image");
    if (image == entry.end() || !image->is_string()) {
        report.Problem(at, ": image is not a path; skipped");
        return std::nullopt;
    }
    layer.image = image->get<std::string>();
    // Checked while the catalogue is read, so a missing picture costs its layer here and is named
    // in the report.
    if (!Engine::Resources::IsFile(layer.image)) {
        report.Problem(at, ": image \"", layer.image, "\" is not a file of the assets; skipped");
        return std::nullopt;
    }

    const auto size = entry.find("size");
    const std::optional<Engine::Vec2> sized = size == entry.end() ? std::nullopt : ReadPair(*size);
    // A missing size, a malformed one and a non-positive one share this exit; `sized` is tested
    // first because the other two tests dereference it.
    if (!sized || sized->x <= 0 || sized->y <= 0) {
        report.Problem(at, ": size is not [width, height] above 0; skipped");
        return std::nullopt;
    }
    layer.size = *sized;

    if (const auto position = entry.find("position"); position != entry.end()) {
        const std::optional<Engine::Vec2> placed = ReadPair(*position);
        if (!placed) {
            report.Problem(at, ": position is not [x, y]; skipped");
            return std::nullopt;
        }
        layer.position = *placed;
    }
    if (const auto parallax = entry.find("parallax"); parallax != entry.end()) {
        const std::optional<float> read = Engine::JsonNumber::Get<float>(*parallax);
        // Both ends are allowed: 0 and 2 pass, 2.5 drops the layer rather than being clamped.
        if (!read || *read < 0 || *read > kMaxParallax) {
            report.Problem(at, ": parallax ", parallax->dump(), " is not a number in 0..2; skipped");
            return std::nullopt;
        }
        layer.parallax = *read;
    }
    if (const auto order = entry.find("sortingOrder"); order != entry.end()) {
        const std::optional<int> read = Engine::JsonNumber::Get<int>(*order);
        if (!read) {
            report.Problem(at, ": sortingOrder ", order->dump(), " is not ",
                           Engine::JsonNumber::Expected<int>(), "; skipped");
            return std::nullopt;
        }
        layer.sortingOrder = *read;
    }
    return layer;
}

// `seen` is shared by the calls for all entries of one read, which is how a name repeated later in
// the list can be noticed.
std::optional<StageConfig> ReadStage(const nlohmann::json& entry, std::size_t index,
                                     std::set<std::string, std::less<>>& seen, CatalogueReport& report) {
    std::string where = "listStage[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        report.Problem(where, ": is ", entry.type_name(), ", not a stage; skipped");
        return std::nullopt;
    }
    const auto name = entry.find("nameStage");
    if (name == entry.end() || !name->is_string()) {
        report.Problem(where, ": nameStage is not a name; skipped");
        return std::nullopt;
    }
    StageConfig stage;
    stage.name = name->get<std::string>();
    where += " \"" + stage.name + "\"";
    // The name is checked before the layers, so a stage refused for its name adds no layer
    // problems to the report.
    if (!CatalogueLoader::CheckNewName(stage.name, seen, where, report)) {
        report.Problem(where, ": skipped");
        return std::nullopt;
    }
    const auto layers = entry.find("layers");
    if (layers == entry.end() || !layers->is_array()) {
        report.Problem(where, ": layers is not a list; skipped");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        // A bad layer is left out on its own. The index is the position in the file, so messages
        // still match the JSON after earlier layers were skipped.
        if (std::optional<StageLayer> layer =
                ReadLayer((*layers)[i], where + " layers[" + std::to_string(i) + "]", report))
            stage.layers.push_back(std::move(*layer));
    }
    if (stage.layers.empty()) {
        report.Problem(where, ": has no usable layer; skipped");
        return std::nullopt;
    }
    return stage;
}

}  // namespace

// Sets up the loader only; the file is read on the first Value().
ResourceAsset<StageCatalogue> StageCatalogue::asset =
    CatalogueLoader::Asset<StageCatalogue>("data/stages", &StageCatalogue::Read);

// The result points into `stages`, so it must not be kept past the life of this catalogue, which
// asset.Reset() may end.
const StageConfig* StageCatalogue::Find(const std::string& name) const {
    for (const StageConfig& stage : stages)
        if (stage.name == name) return &stage;
    return nullptr;
}

const StageConfig& StageCatalogue::ForSong(const std::string& songId) const {
    // Tries the song's own stage, then the default, then the empty stage. A link whose stage is
    // not found falls through to the default as if the song had none. The warning is logged on
    // each call that gets that far.
    if (const auto song = songStage.find(songId); song != songStage.end())
        if (const StageConfig* stage = Find(song->second)) return *stage;
    if (const StageConfig* fallback = Find(defaultStage)) return *fallback;
    Engine::Log::Warn("data/stages.json: no stage for song \"", songId, "\" and no default; the stage is empty");
    return Empty();
}

// The stages must be read first, because defaultStage and songStage are accepted only if Find
// knows the name; read earlier, every link would be refused.
std::shared_ptr<const StageCatalogue> StageCatalogue::Read(const nlohmann::json& root, CatalogueReport& report) {
    auto data = std::make_shared<StageCatalogue>();
    std::set<std::string, std::less<>> seen;
    if (const nlohmann::json* list = CatalogueLoader::Array(root, "listStage", false, report)) {
        for (std::size_t i = 0; i < list->size(); ++i)
            if (std::optional<StageConfig> stage = ReadStage((*list)[i], i, seen, report))
                data->stages.push_back(std::move(*stage));
    }

    if (const auto fallback = root.find("defaultStage"); fallback != root.end()) {
        // is_string comes first because get<std::string> throws on other types.
        if (fallback->is_string() && data->Find(fallback->get<std::string>()))
            data->defaultStage = fallback->get<std::string>();
        else
            report.Problem("defaultStage ", fallback->dump(), " names no stage; songs without one get none");
    }

    if (const auto songs = root.find("songStage"); songs != root.end()) {
        if (!songs->is_object()) {
            report.Problem("songStage is ", songs->type_name(), ", not an object of song: stage; ignored");
        } else {
            for (const auto& [song, stage] : songs->items()) {
                // Each link stands alone: with {"a": "arcade", "b": "nowhere"} and only "arcade"
                // loaded, "a" is kept and "b" is reported and later gets the default.
                if (!stage.is_string() || !data->Find(stage.get<std::string>())) {
                    report.Problem("songStage \"", song, "\": ", stage.dump(), " names no stage; skipped");
                    continue;
                }
                data->songStage.emplace(song, stage.get<std::string>());
            }
        }
    }
    return data;
}

// If the catalogue could not be loaded, Value() gives an empty one, so the song gets the empty
// stage and the warning instead of a failure.
const StageConfig& StageConfig::ForSong(const std::string& songId) {
    return StageCatalogue::asset.Value().ForSong(songId);
}

const StageConfig* StageConfig::Find(const std::string& name) {
    return StageCatalogue::asset.Value().Find(name);
}

}  // namespace Quavera::Data
