/*
 * Loads a text file through the engine's resource loader, supplying the callback that reads it and
 * wraps it with its path.
 */
#include "content/TextAsset.h"

#include <optional>
#include <utility>

#include "platform/engine/Resources.h"

namespace Quavera {

std::shared_ptr<const TextAsset> TextAsset::Load(std::string_view path) {
    const std::string name(path);
    return Engine::Resources::Load<TextAsset>(
        path, [&name](const std::filesystem::path& file) -> std::shared_ptr<const TextAsset> {
            std::optional<std::string> text = Engine::Resources::ReadFile(file);
            // A null result tells the loader that the read failed.
            if (!text) return nullptr;
            return std::make_shared<const TextAsset>(TextAsset{name, std::move(*text)});
        });
}

}  // namespace Quavera
