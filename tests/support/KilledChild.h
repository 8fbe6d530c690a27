#pragma once
// A test of this binary run again as a child process and killed (SIGKILL) at a moment it reports: the
// kill tests' way to cut the game off mid-frame and then read what reached the disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct KilledChild {
    bool started = false;
    bool killed = false;  // the kill ended it, not its own exit
    int last = 0;         // the last number it reported, 0 for none
};

// Runs the test `test` (a gtest name) of this binary with `env` as its environment, reads the lines it
// prints that start with `prefix` followed by a number ("frame 12"), and kills it as soon as the number
// reaches `target`, or after `limit`.
inline KilledChild RunChildUntil(const std::string& test, std::vector<std::string> env, const std::string& prefix,
                                 int target, std::chrono::seconds limit = std::chrono::seconds(60)) {
    KilledChild child;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string filter = "--gtest_filter=" + test;
    char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return child;
    }
    child.started = true;
    std::string partial;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (child.last < target && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        partial.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
            if (partial.rfind(prefix, 0) == 0) child.last = std::stoi(partial.substr(prefix.size(), end - prefix.size()));
    }
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    child.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return child;
}
