#pragma once
#include <string>

#include "content/KubSong.h"
#include "content/TextAsset.h"

namespace ChartText {

// A chart's text around the given section objects; the header holds what play requires.
inline std::string With(const std::string& sections, const std::string& header = R"("bpm":150,"speed":1)") {
    return R"({"song":{)" + header + R"(,"notes":[)" + sections + "]}}";
}

// The fault a chart text is refused for, or "" when it loads.
inline std::string LoadError(const std::string& text) {
    try {
        Quavera::KubSong song(Quavera::TextAsset{"test.json", text});
        return "";
    } catch (const Quavera::ChartError& e) {
        return e.what();
    }
}

}  // namespace ChartText
