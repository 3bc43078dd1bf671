// Run by the host tests of host/largepages.h in an environment of their own:
// starts as dozuv starts, then prints a line each
//   started <GLIBC_TUNABLES the program was started with, or "-">
//   sees <GLIBC_TUNABLES in its environment now, or "-">
// and runs /usr/bin/env through the platform's program starter, so that the
// environment a program it starts gets follows, a variable a line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/largepages.h"
#include "wincore/program.h"

namespace {

// What the program was started with: the environment the system handed it,
// whatever it changed since. The C library cuts GLIBC_TUNABLES at its ':'
// there as it reads it; the settings (all named "glibc.") are joined again.
std::string startedWith(const std::string& name) {
    std::ifstream in("/proc/self/environ", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find('\0', at), all.size());
        entries.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    const std::string key = name + "=";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].compare(0, key.size(), key) != 0) continue;
        std::string value = entries[i].substr(key.size());
        while (i + 1 < entries.size() && entries[i + 1].compare(0, 6, "glibc.") == 0)
            value += ":" + entries[++i];
        return value;
    }
    return "-";
}

}  // namespace

int main(int, char** argv) {
    dozuv::restartOnLargePages(argv, "TQ_PROBE_SMALL_PAGES");
    const char* sees = std::getenv("GLIBC_TUNABLES");
    std::printf("started %s\nsees %s\n", startedWith("GLIBC_TUNABLES").c_str(), sees ? sees : "-");
    std::fflush(stdout);
    int exitCode = -1;
    return wc::runProgram({L"/usr/bin/env", {}, L""}, exitCode) && exitCode == 0 ? 0 : 1;
}
