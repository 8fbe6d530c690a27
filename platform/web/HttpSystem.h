#pragma once
#include <chrono>
#include <thread>

#include "platform/engine/World.h"
#include "platform/web/HttpClient.h"

namespace Engine {

// Hands finished transfers back at the start of each frame, before any Update reads what they brought.
// A window's frame never waits for the network. A headless run on the virtual clock plays minutes in
// seconds, so it waits here (at most 6 s: past every time-out) for the transfers started so far: its
// frames then come out the same whatever the network's speed.
class HttpSystem : public FrameSystem {
public:
    static constexpr double kLongestSettle = 6;  // seconds

    HttpSystem(HttpClient& client, bool settle) : client_(client), settle_(settle) {}
    void OnInput(World&) override {
        if (settle_) {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestSettle);
            while (client_.Ready() < client_.InFlight() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        client_.Poll();
    }

private:
    HttpClient& client_;
    bool settle_;
};

}  // namespace Engine
