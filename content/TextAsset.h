#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Quavera {

// A text file of the packaged assets, as a chart is handed from the catalogue to the session.
struct TextAsset {
    std::string name;  // its path inside the asset folder
    std::string text;

    // The file at `path` inside the asset folder, kept once loaded; nullptr with a warning when the path is
    // refused or the file is missing, unreadable or over Engine::Resources::kMaxFileBytes.
    static std::shared_ptr<const TextAsset> Load(std::string_view path);
};

}  // namespace Quavera
