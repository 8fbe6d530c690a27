#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

// The lazy loader of a data asset (a catalogue): the JSON file path + ".json" inside the asset folder,
// read and parsed on the first Value() and kept. An asset that cannot be read or parsed reads as an empty T,
// with one warning, until Reset.
template <typename T>
class ResourceAsset {
public:
    // parse: the asset from the file's text, or nullptr after logging why.
    using Parser = std::function<std::shared_ptr<const T>(const std::string& text)>;

    ResourceAsset(std::string assetPath, Parser parse)
        : path(std::move(assetPath)), parse_(std::move(parse)) {}

    const std::string path;  // inside the asset folder, without the extension

    const T& Value() {
        if (!asset_) {
            asset_ = Engine::Resources::LoadParsed<T>(path + ".json", parse_);
            if (!asset_) {
                Engine::Log::Warn("data asset ", path, " could not be loaded; it reads as empty");
                asset_ = std::make_shared<const T>();
            }
        }
        return *asset_;
    }

    // Forgets the asset; the next Value() reads it again (after Engine::Resources::SetRoot, in tests).
    void Reset() { asset_.reset(); }

private:
    Parser parse_;
    std::shared_ptr<const T> asset_;
};
