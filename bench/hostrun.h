#pragma once
// Runs the host program `dozuv` as a user does, for the benchmarks that
// measure whole scripts: a scratch folder of the run's own, the files it
// writes read back, and one run's exit status, processor seconds and peak
// resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace hostrun {

namespace fs = std::filesystem;

// A folder under the temporary one, named after the process so that
// benchmarks run side by side do not share files, and removed when the
// process ends: a million-point run leaves gigabytes behind otherwise.
inline fs::path scratch(const std::string& name) {
    struct Folders {
        std::vector<fs::path> made;
        ~Folders() {
            std::error_code ignored;
            for (const fs::path& f : made) fs::remove_all(f, ignored);
        }
    };
    static Folders folders;
    fs::path f = fs::temp_directory_path() / ("tq-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(f);
    folders.made.push_back(f);
    return f;
}

inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Run {
    int status = -1;  // the exit status, -1 when it did not start or end
    double cpuSeconds = 0.0;
    long peakKb = 0;
};

// Runs `program --out <out> <script>`, its standard output thrown away and
// its standard error into `errors` (thrown away when empty).
inline Run run(const std::string& program, const fs::path& script, const fs::path& out,
               const fs::path& errors = {}) {
    Run result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errors.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    const std::string outArg = out.string(), scriptArg = script.string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--out"),
                               const_cast<char*>(outArg.c_str()),
                               const_cast<char*>(scriptArg.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKb = usage.ru_maxrss;
    return result;
}

// The program a benchmark runs: TQ_BENCH_DOZUV when set (another build's,
// for the figures before a change), else the one it was built with.
inline std::string program(const char* built) {
    const char* other = std::getenv("TQ_BENCH_DOZUV");
    return other && *other ? other : built;
}

// The run of the least processor time of three (the machine may be
// shared), or the first that failed.
inline Run leastOfThree(const std::string& program, const fs::path& script, const fs::path& out) {
    Run best = run(program, script, out);
    for (int again = 0; again < 2 && best.status == 0; ++again) {
        const Run next = run(program, script, out);
        if (next.status != 0 || next.cpuSeconds < best.cpuSeconds) best = next;
    }
    return best;
}

}  // namespace hostrun
