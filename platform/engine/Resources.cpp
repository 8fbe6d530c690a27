/*
 * Turns relative asset paths into files under one root folder and caches what loaders make of
 * them. Load first has Check normalise the path and test the file, then asks Find; on a miss it
 * runs the loader and stores the result through Keep. Root and cache share one mutex, which is not
 * recursive, so functions here lock it for short steps and must not call Root while holding it.
 */
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;  // loaders run outside it, so a loader may load other assets
    // Stays unset until SetRoot or the first call of Root.
    std::optional<fs::path> root;
    // The type is part of the key, so one path can be cached as text and as a parsed asset side by
    // side, and the cast from void in Load matches the stored type.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

State& state() {
    static State s;
    return s;
}

fs::path DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUAVERA_ASSETS"); env && *env) return env;
#ifdef QUAVERA_BUILD_ASSET_DIR
    return QUAVERA_BUILD_ASSET_DIR;
#else
    return "assets";
#endif
}

// A path from outside input, made safe for one log line.
std::string Printable(std::string_view path) {
    constexpr size_t kMax = 160;
    std::string out;
    // Control characters such as newlines become '?', so a path cannot split the log line. Without
    // the cast, UTF-8 bytes would be negative where char is signed and be replaced too.
    for (char c : path.substr(0, kMax)) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    if (path.size() > kMax) out += "...";
    return out;
}

// The cache key: the path in its plain form, so "a//b" and "./a/b" share an entry.
std::optional<std::string> Normalise(std::string_view path) {
    if (path.empty()) {
        Log::Warn("asset path is empty");
        return std::nullopt;
    }
    // System calls take C strings and would cut the path at the NUL, opening a different name from
    // the one checked.
    if (path.find('\0') != std::string_view::npos) {
        Log::Warn("asset path ", Printable(path), " holds a NUL byte");
        return std::nullopt;
    }
    const fs::path p{std::string(path)};
    // Joining the root with an absolute path would discard the root.
    if (p.has_root_path()) {
        Log::Warn("asset path ", Printable(path),
                  " is absolute; asset paths are relative to the asset folder");
        return std::nullopt;
    }
    // Runs on the path as given, because lexically_normal would fold "a/../b" into "b" and hide
    // the "..".
    for (const fs::path& part : p)
        if (part == "..") {
            Log::Warn("asset path ", Printable(path), " leaves the asset folder");
            return std::nullopt;
        }
    std::string key = p.lexically_normal().generic_string();
    if (key.empty() || key == ".") {
        Log::Warn("asset path ", Printable(path), " names the asset folder itself");
        return std::nullopt;
    }
    return key;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.root = root.empty() ? DefaultRoot() : root;
    // Keys are relative to the root, so entries from the old folder would answer for files in the
    // new one.
    s.cache.clear();
}

fs::path Resources::Root() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    const std::optional<std::string> key = Normalise(path);
    if (!key) return std::nullopt;
    return Root() / *key;
}

// Fills key and file before looking at the disk, so they are meaningful only when it returns true.
// Load calls this ahead of the cache lookup, so even a cached asset needs its file to be present.
bool Resources::Check(std::string_view path, std::string& key, fs::path& file) {
    std::optional<std::string> normal = Normalise(path);
    if (!normal) return false;
    key = std::move(*normal);
    file = Root() / key;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Covers both a failed query and a status that reports no such file.
    if (ec || !fs::exists(status)) {
        Log::Warn("asset ", Printable(path), " not found in ", Root().string());
        return false;
    }
    if (!fs::is_regular_file(status)) {
        Log::Warn("asset ", Printable(path), " is not a file");
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Warn("asset ", Printable(path), " is ",
                  ec ? std::string("unreadable") : std::to_string(size) + " bytes", "; the limit is ",
                  kMaxFileBytes);
        return false;
    }
    return true;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    using Fault = FileText::Fault;
    // The limit is passed again because callers may come here without Check, and a file can grow
    // after it was checked.
    FileText read = FileText::Read(file, kMaxFileBytes);
    switch (read.fault) {
        case Fault::None:
            // The text is a member of a local, which return would not move by itself.
            return std::move(read.text);
        case Fault::Missing:
        case Fault::CannotOpen:
            Log::Warn("cannot open ", file.string());
            break;
        case Fault::TooLarge:
        case Fault::GrewTooLarge:
            Log::Warn(file.string(), " is over ", kMaxFileBytes, " bytes");
            break;
        case Fault::NotAFile:
        case Fault::SizeUnknown:
        case Fault::CannotRead:
            Log::Warn("cannot read ", file.string());
            break;
    }
    return std::nullopt;
}

bool Resources::IsFile(std::string_view path) {
    if (path.empty()) return false;
    const std::optional<std::filesystem::path> file = Resolve(path);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::string Resources::FirstFile(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        if (IsFile(path)) return path;
    return {};
}

const std::string* Resources::LoadText(std::string_view path) {
    const auto text = Load<std::string>(path, [](const fs::path& file) -> std::shared_ptr<const std::string> {
        std::optional<std::string> read = ReadFile(file);
        return read ? std::make_shared<const std::string>(std::move(*read)) : nullptr;
    });
    // Null when Load failed, since the shared pointer is then empty.
    return text.get();  // the cache keeps it alive
}

std::shared_ptr<const void> Resources::Find(std::type_index type, const std::string& key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto it = s.cache.find({type, key});
    // Returns a shared pointer copied under the lock, so the asset survives a Clear on another
    // thread.
    return it == s.cache.end() ? nullptr : it->second;
}

// Loaders run unlocked, so two threads may load the same asset at once. try_emplace leaves an
// existing entry in place, so the result can differ from the asset passed in, and callers should
// use the result.
std::shared_ptr<const void> Resources::Keep(std::type_index type, const std::string& key,
                                            std::shared_ptr<const void> asset) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // If another load of the same asset finished first, everyone shares that one.
    return s.cache.try_emplace({type, key}, std::move(asset)).first->second;
}

void Resources::Clear() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The root stays as it is. Assets still held through a shared pointer live on, but a later
    // Load makes new ones.
    s.cache.clear();
}

size_t Resources::cachedCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.cache.size();
}

}  // namespace Engine
