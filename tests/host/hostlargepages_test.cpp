// The host program's restart on 2 MB heap pages (host/largepages.h): the
// restarted program runs with the C library's setting, while its own
// environment, and so every program it starts, keeps GLIBC_TUNABLES exactly
// as the user gave it; --help says so, with the switch that turns it off.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/largepages.h"

// Named, not anonymous: the unity build puts other host tests beside it.
namespace hostlargepagestest {

namespace fs = std::filesystem;

fs::path binFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the probe printed, run with exactly the variables `environment`.
struct ProbeRun {
    std::string started, sees;
    std::set<std::string> child;  // the environment of the program it started
};

ProbeRun runProbe(const std::vector<std::string>& environment) {
    const fs::path out = fs::temp_directory_path() / ("largepages-" + std::to_string(::getpid()));
    std::string cmd = "env -i";
    for (const std::string& v : environment) cmd += " " + quoted(v);
    cmd += " " + quoted((binFolder() / "largepagesprobe").string()) + " > " + quoted(out.string());
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::istringstream lines(bytesOf(out));
    fs::remove(out);
    ProbeRun run;
    std::string line;
    if (std::getline(lines, line) && line.rfind("started ", 0) == 0) run.started = line.substr(8);
    if (std::getline(lines, line) && line.rfind("sees ", 0) == 0) run.sees = line.substr(5);
    while (std::getline(lines, line)) run.child.insert(line);
    return run;
}

TEST(HostLargePages, ProgramsStartedGetGlibcTunablesAsTheUserGaveIt) {
    const std::string hugetlb = "glibc.malloc.hugetlb=1";
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        std::optional<std::string> tunables;  // the user's GLIBC_TUNABLES
        bool restarts;                        // where the build restarts at all
    };
    const Case cases[] = {
        {"absent", {"LANG=C"}, std::nullopt, true},
        {"another setting",
         {"GLIBC_TUNABLES=glibc.malloc.arena_max=2"},
         "glibc.malloc.arena_max=2",
         true},
        {"empty", {"GLIBC_TUNABLES="}, "", true},
        {"the setting given",
         {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"},
         "glibc.malloc.hugetlb=0",
         false},
        {"small pages asked for", {"TQ_PROBE_SMALL_PAGES=1"}, std::nullopt, false},
        {"small pages and a setting",
         {"TQ_PROBE_SMALL_PAGES=1", "GLIBC_TUNABLES=glibc.malloc.arena_max=2"},
         "glibc.malloc.arena_max=2",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = runProbe(c.environment);
        const std::string user = c.tunables ? *c.tunables : "-";
        // Restarted with the setting where it restarts; otherwise started
        // with what the user gave.
        if (dozuv::kRestartsOnLargePages && c.restarts)
            EXPECT_EQ(run.started,
                      c.tunables && !c.tunables->empty() ? user + ":" + hugetlb : hugetlb);
        else
            EXPECT_EQ(run.started, user);
        EXPECT_EQ(run.sees, user);
        // The started program's environment is exactly the user's: no
        // setting and no note of the restart.
        EXPECT_EQ(run.child, std::set<std::string>(c.environment.begin(), c.environment.end()));
    }
}

TEST(HostLargePages, HelpSaysSoWithTheSwitchThatTurnsItOff) {
    const fs::path out =
        fs::temp_directory_path() / ("largepages-help-" + std::to_string(::getpid()));
    const std::string cmd =
        quoted((binFolder() / "dozuv").string()) + " --help > " + quoted(out.string());
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string help = bytesOf(out);
    fs::remove(out);
    for (const char* words :
         {"2 MB", "GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", "DOZUV_SMALL_PAGES=1"})
        EXPECT_EQ(help.find(words) != std::string::npos, dozuv::kRestartsOnLargePages) << words;
}

}  // namespace hostlargepagestest
