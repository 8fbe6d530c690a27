// Plays frames against a store until it is killed: each frame writes a frame number and values made from
// it, commits them, and only then prints the number on stdout. The parent kills it at a random moment and
// checks the file against the last number printed.
#include <cstdio>
#include <string>

#include "platform/store/SqliteStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_kill_child PROFILE_DB\n");
        return 2;
    }
    auto store = Engine::SqliteStore::Open(argv[1]);
    if (!store) return 1;
    for (int frame = store->GetInt("frame") + 1;; ++frame) {
        store->SetInt("frame", frame);
        store->SetFloat("half", frame * 0.5f);
        // 6000 bytes spill over several pages, so a kill can land between the pages of one commit.
        store->SetString("label",
                         "frame " + std::to_string(frame) + std::string(6000, char('a' + frame % 26)));
        for (int lane = 0; lane < 8; ++lane) store->SetInt("lane" + std::to_string(lane), frame * 8 + lane);
        store->EndFrame();
        // Kills also land inside full checkpoints; the worker's every 2 s is longer than a child lives.
        if (frame % 50 == 0) store->Checkpoint();
        std::printf("%d\n", frame);
        std::fflush(stdout);
    }
}
