#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace EngineTest {

// The lifecycle calls the probes saw, as "name.Call" words in order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Everything since the last Take, space-separated.
    std::string Take() {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
};

// A component that writes each lifecycle call to a journal and can run a hook in any of them.
class Probe : public Engine::Component {
public:
    Probe(Journal& journal, std::string name, bool logFrames = true)
        : journal_(journal), name_(std::move(name)), logFrames_(logFrames) {}

    std::function<void()> onUpdate, onDestroy;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logFrames_) Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (logFrames_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    void Note(const char* call) { journal_.Add(name_ + "." + call); }
    Journal& journal_;
    std::string name_;
    bool logFrames_;
};

// Engine time is global; every engine test starts from frame 0 at time scale 1, with the log quiet.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override {
        Engine::Time::Reset();
        Engine::Log::SetQuiet(false);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    static constexpr double kFrame = 1.0 / 60;
    Journal journal;  // before the world: the world's teardown still writes to it
    Engine::World world;
};

}  // namespace EngineTest
