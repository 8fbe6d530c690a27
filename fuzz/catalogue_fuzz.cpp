// Catalogue text as a player's asset folder may hold it, handed to the catalogues' readers: songs, bosses,
// stages, skins, quests, free mode, story mode and the terms table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/CatalogueLoader.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "content/StageConfig.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "state/DataQuest.h"
#include "state/DataSkin.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/StoryMode.h"

namespace {

using namespace Quavera::Data;

Quavera::Data::SongNames& Songs() {
    static SongNames songs;
    return songs;
}

template <typename T>
std::shared_ptr<const T> Read(std::string_view text, const char* catalogue,
                              const CatalogueLoader::Reader<T>& read) {
    CatalogueReport report(catalogue);
    std::shared_ptr<const T> data = CatalogueLoader::FromText<T>(text, read, report);
    FUZZ_REQUIRE(data || !report.ok(), "a catalogue refused without a problem in its report");
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    // Stages check their layers' files and free and story mode their songs against the shipped assets.
    Engine::Resources::SetRoot(std::filesystem::path(QUAVERA_SOURCE_DIR) / "assets");
    Songs() = CatalogueLoader::SongCatalogueNames();
    if (Songs().empty()) {
        std::fprintf(stderr, "fuzz: no songs in %s/assets/data/songs.json\n", QUAVERA_SOURCE_DIR);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A reader reads nothing without its members, and parsing the text is most of the cost (perf, texts of
    // 11 KiB), so a text goes only to the readers whose members it names.
    const auto names = [&text](std::string_view list) { return text.find(list) != std::string::npos; };
    if (names("listSongConfig")) {
        DataSong::Parse(text);
        Read<DataSong>(text, "data/songs.json", &CatalogueLoader::ReadSongCatalogue);
        Read<FreeMode>(text, "data/freemode.json", [](const nlohmann::json& root, CatalogueReport& report) {
            return FreeMode::Read(root, Songs(), report);
        });
        Read<StoryMode>(text, "data/storymode.json", [](const nlohmann::json& root, CatalogueReport& report) {
            return StoryMode::Read(root, Songs(), report);
        });
        Read<DuetMode>(text, "data/duetmode.json", [](const nlohmann::json& root, CatalogueReport& report) {
            return DuetMode::Read(root, Songs(), report);
        });
    }
    if (names("listBoss")) Read<DataBoss>(text, "data/bosses.json", &DataBoss::Read);
    if (names("Stage")) Read<StageCatalogue>(text, "data/stages.json", &StageCatalogue::Read);
    if (names("listSkinConfig")) Read<DataSkin>(text, "data/skins.json", &DataSkin::Read);
    if (names("listQuest")) Read<DataQuest>(text, "data/quests.json", &DataQuest::Read);
    if (names("terms") || names("languages")) {
        if (const auto terms = Read<TermTable>(text, "data/terms.json", &TermTable::Read)) {
            // Titles are shown upper-cased, byte by byte through the accented letters.
            for (const auto& [term, texts] : terms->terms) {
                Localization::ToUpper(term);
                for (const auto& [language, words] : texts) Localization::ToUpper(words);
            }
        }
    }
    // Any other text still meets one reader: the root must be an object and the parse is bounded.
    if (!names("listSongConfig")) DataSong::Parse(text);
    Localization::ToUpper(text);
    return 0;
}
