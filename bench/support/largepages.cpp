// Every benchmark runs on the heap the host program gives the modules: dozuv
// starts itself again with glibc's heap on 2 MB pages (host/main.cpp), since
// on a virtual machine the fault of each 4 KB page the heap grows by costs
// more than filling it, and at 10^4 items and more that fault, not the work
// measured, decides the figure. The setting is read only as a program
// starts, so a benchmark starts itself once more with it, before main.
// TQ_BENCH_SMALL_PAGES=1 keeps the ordinary pages.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

__attribute__((constructor)) void restartOnLargePages(int, char** argv, char**) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const char* small = std::getenv("TQ_BENCH_SMALL_PAGES");
    if ((small && *small == '1') || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")))
        return;
    std::string setting = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    setting += "glibc.malloc.hugetlb=1";
    if (::setenv("GLIBC_TUNABLES", setting.c_str(), 1) != 0) return;
    ::execv("/proc/self/exe", argv);
    // Not restarted: the ordinary pages serve, only slower.
    if (tunables)
        ::setenv("GLIBC_TUNABLES", tunables, 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace
