/*
 * Reads files of known length, a missing path and a folder with a cap of 100 bytes, and compares
 * the fault, size and text of each result with its row.
 */
#include "platform/engine/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/store/TempFolder.h"

namespace {

using Engine::FileText;
using Fault = FileText::Fault;

TEST(FileText, ReadsWholeFilesUpToTheCapAndSaysWhyItReadsNoOther) {
    TempFolder folder;
    // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed
    // and the file closed before the path is handed on.
    const auto write = [&folder](const std::string& name, std::size_t bytes) {
        std::ofstream(folder.path() / name, std::ios::binary) << std::string(bytes, 'x');
        return folder.path() / name;
    };
    struct Case {
        std::filesystem::path path;
        Fault fault;
        std::uintmax_t size;
    };
    const Case cases[] = {
        {write("empty", 0), Fault::None, 0},
        {write("at-cap", 100), Fault::None, 100},
        {write("over-cap", 101), Fault::TooLarge, 101},
        {folder.path() / "none", Fault::Missing, 0},
        {folder.path(), Fault::NotAFile, 0},
    };
    for (const Case& c : cases) {
        const FileText file = FileText::Read(c.path, 100);
        // A file of 101 bytes must report its real size even though its text stays empty, while a
        // missing path or a folder reports size 0.
        EXPECT_EQ(file.fault, c.fault) << c.path;
        EXPECT_EQ(file.size, c.size) << c.path;
        EXPECT_EQ(file.text, c.fault == Fault::None ? std::string(c.size, 'x') : "") << c.path;
    }
}

}  // namespace
