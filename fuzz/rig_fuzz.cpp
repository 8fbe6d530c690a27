// Rig text as an asset folder may hold it: read, then every animation played through, with every skin, as a
// character on stage is.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"
#include "platform/rig/RigData.h"
#include "platform/rig/RigPlayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<const Engine::RigData> rig = Engine::RigData::Parse(text, "fuzz.json");
    if (!rig) return 0;
    for (std::size_t i = 0; i < rig->bones.size(); ++i) {
        const int parent = rig->bones[i].parent;
        FUZZ_REQUIRE(parent >= -1 && parent < static_cast<int>(i), "a bone's parent is not before it");
    }
    for (const Engine::RigSlot& slot : rig->slots)
        FUZZ_REQUIRE(slot.bone >= 0 && slot.bone < static_cast<int>(rig->bones.size()),
                     "a slot's bone is not a bone");

    Engine::RigPlayer player;
    player.SetData(rig);
    player.onEvent = [](const std::string&, float) {};
    std::vector<std::string> skins{""};
    for (const auto& [name, skin] : rig->skins) skins.push_back(name);
    for (const std::string& skin : skins) {
        player.SetSkin(skin);
        for (const auto& [name, animation] : rig->animations) {
            player.SetAnimation(name, true);
            // A few frames at 60 Hz, then a long stall as a paused game resumes: 5 s in one step.
            for (int frame = 0; frame < 4; ++frame) player.Advance(1.0f / 60);
            player.Advance(5);
            for (const Engine::RigSlot& slot : rig->slots) {
                player.SlotImage(slot.name);
                player.SlotColor(slot.name);
            }
        }
    }
    return 0;
}
