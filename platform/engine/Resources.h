#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

// Assets by path relative to the asset folder, loaded once and kept. Paths use '/' and must stay inside
// the folder: absolute paths and ".." components are refused with a warning, since a path may come
// from a catalogue or a remote reply. Every failure is a logged warning and an empty result; nothing
// throws. Failures are not cached, so a file that appears later is found on the next call.
//
// The folder is QUAVERA_ASSETS from the environment when set, else the build's asset copy.
class Resources {
public:
    // The largest catalogue or chart we ship is well under 1 MiB; anything past this is not ours.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    template <typename T>
    using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path& file)>;
    template <typename T>
    using Parser = std::function<std::shared_ptr<const T>(const std::string& text)>;

    static void SetRoot(const std::filesystem::path& root);  // empty: back to the default; drops the cache
    static std::filesystem::path Root();

    // The file an asset path names, or nullopt with a warning when the path is empty, absolute or
    // climbs out of the folder. Does not look at the disk.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    // Whether the asset path names a regular file: false, without a warning, for an empty path, and false
    // with Resolve's warning for one it refuses.
    static bool IsFile(std::string_view path);
    // The first of the asset paths that IsFile; "" when none is.
    static std::string FirstFile(std::initializer_list<std::string> paths);

    // The file's text, read once. nullptr with a warning when the path is refused or the file is
    // missing, unreadable or over kMaxFileBytes. The pointer stays valid until SetRoot or Clear.
    static const std::string* LoadText(std::string_view path);

    // A typed asset: loader gets the checked file (present, regular, within the size cap) and returns
    // the asset, or nullptr after logging why. Cached per path and type.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path, std::type_identity_t<Loader<T>> loader) {
        std::string key;
        std::filesystem::path file;
        if (!Check(path, key, file)) return nullptr;
        if (auto hit = Find(typeid(T), key)) return std::static_pointer_cast<const T>(hit);
        std::shared_ptr<const T> loaded = loader(file);
        if (!loaded) return nullptr;
        return std::static_pointer_cast<const T>(Keep(typeid(T), key, loaded));
    }

    // A typed asset made from the file's text (JSON catalogues, charts); parse returns nullptr after
    // logging why the text is bad.
    template <typename T>
    static std::shared_ptr<const T> LoadParsed(std::string_view path, std::type_identity_t<Parser<T>> parse) {
        return Load<T>(path, [&parse](const std::filesystem::path& file) -> std::shared_ptr<const T> {
            const std::optional<std::string> text = ReadFile(file);
            return text ? parse(*text) : nullptr;
        });
    }

    // Reads a whole file of at most kMaxFileBytes; nullopt with a warning otherwise.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    static void Clear();  // forgets every cached asset
    static size_t cachedCount();

private:
    static bool Check(std::string_view path, std::string& key, std::filesystem::path& file);
    static std::shared_ptr<const void> Find(std::type_index type, const std::string& key);
    static std::shared_ptr<const void> Keep(std::type_index type, const std::string& key,
                                            std::shared_ptr<const void> asset);
};

}  // namespace Engine
