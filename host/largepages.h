#pragma once
// A drawing of a million objects is a million small blocks from the
// allocator, and on a virtual machine each 4 KB page the heap grows by costs
// a fault that takes longer than filling the page: opening such a drawing
// spent most of its time there. The C library puts its heap on 2 MB pages
// when its "glibc.malloc.hugetlb" setting is 1, which is read only as a
// program starts: so the program starts itself once more with it, unless the
// setting was given or the variable named `keepSmall` is 1.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace dozuv {

inline void restartOnLargePages(char** argv, const char* keepSmall) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const char* small = std::getenv(keepSmall);
    if ((small && *small == '1') || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")))
        return;
    std::string setting = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    setting += "glibc.malloc.hugetlb=1";
    if (::setenv("GLIBC_TUNABLES", setting.c_str(), 1) != 0) return;
    ::execv("/proc/self/exe", argv);
    // Not restarted: the ordinary pages serve as well, only slower.
    if (tunables)
        ::setenv("GLIBC_TUNABLES", tunables, 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace dozuv
