#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The repository's asset folder, and whole-file reads, for tests of the shipped rigs.
namespace RigFiles {

inline const std::filesystem::path kAssets = std::filesystem::path(QUAVERA_SOURCE_DIR) / "assets";

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace RigFiles
